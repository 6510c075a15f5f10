/*
 * Builds the three refusal warnings from fixed parts converted with cp932, around names left as
 * the bytes passed in.
 */
#include "refused_output.h"

#include "cp932.h"

std::string names_input(const std::string& output, const std::string& input)
{
    return cp932("WARNING : 出力ﾌｧｲﾙ ") + output + cp932(" は入力ﾌｧｲﾙ ") + input +
           cp932(" と同じﾌｧｲﾙなので開きません。どのﾌｧｲﾙも上書きしていません。\n");
}

std::string names_other_output(const std::string& output, const std::string& other)
{
    return cp932("WARNING : 出力ﾌｧｲﾙ ") + output + cp932(" はもう一方の出力ﾌｧｲﾙ ") + other +
           cp932(" と同じﾌｧｲﾙなので開きません。どのﾌｧｲﾙも上書きしていません。\n");
}

std::string names_written_output(const std::string& output, const std::string& written)
{
    // The name of the output already written appears twice: as the file that matched, and as the
    // one left as it was.
    return cp932("WARNING : 出力ﾌｧｲﾙ ") + output + cp932(" はこのﾌｫﾙﾀﾞでは書き終えた出力ﾌｧｲﾙ ") + written +
           cp932(" と同じﾌｧｲﾙ(大文字と小文字を区別しないﾌｫﾙﾀﾞなど)なので開きません。") + written +
           cp932(" は上書きしていません。\n");
}
