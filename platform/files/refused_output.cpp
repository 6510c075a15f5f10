// What a refused output says. Its text is the programs' own, compiled to
// code page 932 like theirs.
#include "console/console.h"
#include "files/same_file.h"

bool refuses_output(const char* output_name, const char* other_name, OtherName other)
{
    if (!writes_over(output_name, other_name)) return false;
    switch (other) {
    case OtherName::input:
        console_warning("WARNING : 出力ﾌｧｲﾙ %s は入力ﾌｧｲﾙ %s と同じﾌｧｲﾙなので開きません。"
                        "どのﾌｧｲﾙも上書きしていません。",
                        output_name, other_name);
        break;
    case OtherName::output_to_write:
        console_warning("WARNING : 出力ﾌｧｲﾙ %s はもう一方の出力ﾌｧｲﾙ %s と同じﾌｧｲﾙなので開きません。"
                        "どのﾌｧｲﾙも上書きしていません。",
                        output_name, other_name);
        break;
    case OtherName::output_written:
        // Two names that were two new files until the first was written: a
        // folder that folds case, as a rule.
        console_warning("WARNING : 出力ﾌｧｲﾙ %s はこのﾌｫﾙﾀﾞでは書き終えた出力ﾌｧｲﾙ %s と同じﾌｧｲﾙ"
                        "(大文字と小文字を区別しないﾌｫﾙﾀﾞなど)なので開きません。%s は上書きしていません。",
                        output_name, other_name, other_name);
        break;
    }
    return true;
}
