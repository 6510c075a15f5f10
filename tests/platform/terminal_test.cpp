// The programs on a terminal, run through a pseudo-terminal under several
// locales. Each run is checked against the same run with its output
// redirected, whose bytes the end-to-end tables pin down: a UTF-8 terminal
// must show exactly that text as UTF-8, a Shift_JIS terminal exactly those
// bytes, and either gets a line break at the end where the run left its last
// line open.
#include <iconv.h>
#include <locale.h>

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "cp932.h"
#include "run_program.h"
#include "temp_dir.h"
#include "terminal_run.h"

namespace {

std::string utf8_from_cp932(const std::string& bytes)
{
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
    std::string input = bytes;
    std::string output(input.size() * 3 + 4, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    const std::size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not code page 932 text");
    output.resize(output.size() - out_left);
    return output;
}

// Every character beyond ASCII of a UTF-8 text as '?'.
std::string ascii_with_replacements(const std::string& utf8)
{
    std::string text;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else if (byte >= 0xC0) {
            text += '?';  // the first byte of a character; the others go
        }
    }
    return text;
}

std::string with_last_line_closed(std::string text)
{
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

// The character set a terminal shows, as the test expects it.
enum class Shows { UTF8, CP932, ASCII_AND_REPLACEMENTS };

struct Terminal {
    std::string what;
    std::vector<std::string> locale;  // LC_ALL, LC_CTYPE, LANG as set
    Shows shows;
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.what; }

const char SHIFT_JIS_LOCALE[] = "ja_JP.SJIS";

bool shift_jis_locale_installed()
{
    locale_t locale = ::newlocale(LC_CTYPE_MASK, SHIFT_JIS_LOCALE, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    ::freelocale(locale);
    return true;
}

// Why the run cannot be made here; empty when it can.
std::string reason_to_skip(const Terminal& terminal)
{
    if (programs_run_under_wine()) return "the Windows programs run under Wine, whose console is not under test";
    for (const std::string& setting : terminal.locale) {
        if (setting.ends_with(std::string("=") + SHIFT_JIS_LOCALE) && !shift_jis_locale_installed()) {
            return std::string("the ") + SHIFT_JIS_LOCALE + " locale is not installed (localedef --no-warnings=ascii " +
                   "-f SHIFT_JIS -i ja_JP " + SHIFT_JIS_LOCALE + ")";
        }
    }
    return {};
}

// What a terminal shows of a run whose redirected output was these bytes.
std::string expected_screen(const std::string& redirected, Shows shows)
{
    switch (shows) {
    case Shows::CP932: return with_last_line_closed(redirected);
    case Shows::UTF8: return with_last_line_closed(utf8_from_cp932(redirected));
    case Shows::ASCII_AND_REPLACEMENTS: return with_last_line_closed(ascii_with_replacements(utf8_from_cp932(redirected)));
    }
    return {};
}

struct Run {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;
    int status;
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.what; }

// The working folder of every run: a file too short to be an object file,
// and the sample converted to S-records for flashpack.
void prepare(const TempDir& folder)
{
    folder.write("short.out", "\x7F" "ELF");
    const RunResult converted = run_program(LOADCONV, {EXAMPLES_DIR "/sample.out", "sample.s"}, folder.root().string());
    ASSERT_EQ(converted.status, 0);
}

std::string name_of(const std::string& text)
{
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class OnTerminal : public testing::TestWithParam<std::tuple<Run, Terminal>> {};

TEST_P(OnTerminal, ShowsTheRedirectedTextInTheTerminalsSet)
{
    const auto& [run, terminal] = GetParam();
    const std::string reason = reason_to_skip(terminal);
    if (!reason.empty()) GTEST_SKIP() << reason;
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));

    const RunResult redirected = run_program(run.program, run.arguments, folder.root().string());
    ASSERT_EQ(redirected.status, run.status) << redirected.output;
    ASSERT_NE(redirected.output, "");
    const TerminalRun shown = run_on_terminal(run.program, run.arguments, terminal.locale, folder.root().string());

    // Standard error shows on the same terminal, after all of standard
    // output here: its warnings start on a line of their own, and no empty
    // line follows them.
    std::string shown_text = redirected.output;
    if (!redirected.errors.empty()) {
        if (!shown_text.ends_with('\n')) shown_text += '\n';
        shown_text += redirected.errors;
    }
    EXPECT_EQ(shown.screen, expected_screen(shown_text, terminal.shows));
    EXPECT_EQ(shown.status, run.status);
}

std::string run_and_terminal_name(const testing::TestParamInfo<std::tuple<Run, Terminal>>& info)
{
    return name_of(std::get<0>(info.param).what + " on " + std::get<1>(info.param).what);
}

const Run SHORT_INPUT = {"error without a line break", LOADCONV, {"short.out", "out.s"}, 2};

// A Japanese user's messages on a UTF-8 terminal, with the C locale's set
// too, and on a Shift_JIS one. (The messages' locale need not be installed:
// its language is read off its name.)
const char JAPANESE[] = "LC_MESSAGES=ja_JP.UTF-8";
const std::vector<Terminal> TERMINALS = {
    {"C.UTF-8", {"LC_CTYPE=C.UTF-8", JAPANESE}, Shows::UTF8},
    {"C", {"LC_CTYPE=C", JAPANESE}, Shows::UTF8},
    {"Shift_JIS", {std::string("LC_ALL=") + SHIFT_JIS_LOCALE}, Shows::CP932},
};

INSTANTIATE_TEST_SUITE_P(
    Runs, OnTerminal,
    testing::Combine(
        testing::Values(Run{"sample conversion", LOADCONV, {EXAMPLES_DIR "/sample.out", "out.s", "out.bin"}, 0},
                        Run{"loadconv usage", LOADCONV, {}, 1}, Run{"flashpack usage", FLASHPACK, {}, 1},
                        SHORT_INPUT,
                        Run{"flashpack pair", FLASHPACK,
                            {EXAMPLES_DIR "/startup.bin", "sample.s", "0", "even.mot", "odd.mot"}, 0}),
        testing::ValuesIn(TERMINALS)),
    run_and_terminal_name);

// Which variable names the terminal's set, and what a locale that is not
// installed (ja_XX) gives. Its language is Japanese, so that the text is
// the kit's in each of them.
INSTANTIATE_TEST_SUITE_P(
    LocaleChoice, OnTerminal,
    testing::Combine(
        testing::Values(SHORT_INPUT),
        testing::Values(
            Terminal{"no locale for the set", {JAPANESE}, Shows::UTF8},
            Terminal{"LANG", {"LANG=ja_XX.SJIS"}, Shows::CP932},
            Terminal{"LC_CTYPE before LANG", {"LC_CTYPE=C.UTF-8", "LANG=ja_XX.SJIS"}, Shows::UTF8},
            Terminal{"LC_ALL before LC_CTYPE", {"LC_ALL=ja_XX.SJIS", "LC_CTYPE=C.UTF-8"}, Shows::CP932},
            Terminal{"empty LC_ALL", {"LC_ALL=", "LC_CTYPE=ja_XX.SJIS"}, Shows::CP932},
            Terminal{"codeset from the name", {"LC_ALL=ja_XX.ISO-8859-1@euro"}, Shows::ASCII_AND_REPLACEMENTS},
            Terminal{"no codeset in the name", {"LC_ALL=ja_XX"}, Shows::UTF8},
            Terminal{"codeset no converter knows", {"LC_ALL=ja_XX.NO-SUCH-SET"}, Shows::UTF8},
            Terminal{"codeset that does not keep ASCII", {"LC_ALL=ja_XX.UTF-32"}, Shows::UTF8})),
    run_and_terminal_name);

// A name from the command line is shown as the bytes it is, in any terminal:
// here UTF-8, as the shell passed it.
class NameOnTerminal : public testing::TestWithParam<Terminal> {};

TEST_P(NameOnTerminal, ShowsTheNameAsGiven)
{
    const Terminal& terminal = GetParam();
    const std::string reason = reason_to_skip(terminal);
    if (!reason.empty()) GTEST_SKIP() << reason;
    const std::string name = "サンプル.out";
    const std::vector<std::string> arguments = {name, "出力.s"};
    TempDir folder;

    const RunResult redirected = run_program(LOADCONV, arguments, folder.root().string());
    EXPECT_EQ(redirected.output, cp932("ERROR : ﾌｧｲﾙ ") + name + cp932(" が見つかりません。"));
    EXPECT_EQ(redirected.status, 2);

    const TerminalRun shown = run_on_terminal(LOADCONV, arguments, terminal.locale, folder.root().string());
    EXPECT_EQ(shown.screen, terminal.shows == Shows::UTF8 ? "ERROR : ﾌｧｲﾙ サンプル.out が見つかりません。\n"
                                                          : redirected.output + "\n");
    EXPECT_EQ(shown.status, 2);
}

std::string terminal_name(const testing::TestParamInfo<Terminal>& info) { return name_of(info.param.what); }

INSTANTIATE_TEST_SUITE_P(Terminals, NameOnTerminal, testing::ValuesIn(TERMINALS), terminal_name);

}  // namespace
