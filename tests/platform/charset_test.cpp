// The character set of the console's text, as the user names it in
// ROMKIT_CHARSET, where standard output is a pipe or a file. Each run is
// checked against the same run without the setting, whose code page 932
// bytes the end-to-end tables pin down: its text converted to the set asked
// for, independently of the programs, with names as they were given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp932.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

// The Windows programs write their console's text in text mode, each line
// feed as CR LF; the pipe's text has them taken out already (run_program).
std::string without_carriage_returns(std::string text)
{
    if (!programs_run_under_wine()) return text;
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

enum class Where { pipe, file };

struct CharsetCase {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;  // run in a folder holding sample.out, startup.bin and sample.s
    std::string setting;                 // the value of ROMKIT_CHARSET
    Where where;
    // The set the text is expected in (an iconv name), or empty: the bytes
    // of the run without the setting.
    std::string expected_set;
    std::string warning = {};  // expected on standard error
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.what; }

const std::string UNKNOWN_WARNING =
    "ROMKIT_CHARSET=no-such-set: no such character set is known here; the setting is ignored\n";

class ConsoleCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(ConsoleCharset, IsTheSetAskedForWhereverTheOutputGoes)
{
    const CharsetCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    for (const char* name : {"sample.out", "startup.bin"}) {
        std::string bytes;
        ASSERT_TRUE(read_file(std::string(EXAMPLES_DIR "/") + name, bytes));
        folder.write(name, bytes);
    }
    ASSERT_EQ(run_program(LOADCONV, {"sample.out", "sample.s"}, folder.root().string()).status, 0);

    const RunResult plain = run_program(c.program, c.arguments, folder.root().string());
    RunOptions options;
    options.working_directory = folder.root().string();
    options.environment = {"ROMKIT_CHARSET=" + c.setting};
    if (c.where == Where::file) options.output_file = folder.path("log.txt");
    RunResult asked = run_program(c.program, c.arguments, options);
    if (c.where == Where::file) asked.output = without_carriage_returns(folder.read("log.txt"));
    asked.errors = without_carriage_returns(asked.errors);

    const std::string expected = c.expected_set.empty() ? plain.output : converted_from_cp932(plain.output, c.expected_set.c_str());
    EXPECT_EQ(asked.output, expected);
    EXPECT_EQ(asked.status, plain.status);
    if (programs_run_under_wine()) {
        EXPECT_NE(asked.errors.find(c.warning), std::string::npos) << asked.errors;
    } else {
        EXPECT_EQ(asked.errors, c.warning);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ConsoleCharset,
    testing::Values(
        CharsetCase{"sample conversion in UTF-8 to a pipe", LOADCONV, {"sample.out", "out.s", "out.bin"}, "UTF-8",
                    Where::pipe, "UTF-8"},
        CharsetCase{"ROM pair in UTF-8 to a file", FLASHPACK, {"startup.bin", "sample.s", "0", "e.mot", "o.mot"},
                    "utf-8", Where::file, "UTF-8"},
        CharsetCase{"usage in CP932, the bytes as without the setting", LOADCONV, {}, "CP932", Where::pipe, ""},
        CharsetCase{"usage in SHIFT_JIS, the same bytes", FLASHPACK, {}, "SHIFT_JIS", Where::file, ""},
        CharsetCase{"empty setting changes nothing", LOADCONV, {"none.out", "out.s"}, "", Where::pipe, ""},
        CharsetCase{"unknown set warned of, then ignored", LOADCONV, {"none.out", "out.s"}, "no-such-set",
                    Where::pipe, "", UNKNOWN_WARNING},
        CharsetCase{"any set iconv knows", FLASHPACK, {"startup.bin", "sample.s", "0", "r.mot"}, "EUC-JP",
                    Where::pipe, "EUC-JP", "", HostOnly::iconv_names}),
    RowName());

// A name outside ASCII stays as it was given, inside the programs' own text
// in UTF-8: a log that tools of a UTF-8 system read as text.
TEST(ConsoleCharset, KeepsANameAsGivenInsideTheConvertedText)
{
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.environment = {"ROMKIT_CHARSET=UTF-8"};
    const RunResult run = run_program(LOADCONV, {"données-αβ.out", "out.s"}, options);
    EXPECT_EQ(run.output, "ERROR : ﾌｧｲﾙ données-αβ.out が見つかりません。");
    EXPECT_EQ(run.status, 2);
}

// Standard output that takes nothing: the message on standard error is in
// the set asked for too.
TEST(ConsoleCharset, TheLostOutputMessageIsInTheSetAskedFor)
{
    if (const char* reason = reason_to_skip(HostOnly::full_device)) GTEST_SKIP() << reason;
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.output_file = "/dev/full";
    options.environment = {"ROMKIT_CHARSET=UTF-8"};
    const RunResult run = run_program(LOADCONV, {"--version"}, options);
    EXPECT_EQ(run.errors, "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
