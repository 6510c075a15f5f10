// The character set of the console's text where standard output is a pipe or
// a file: the one ROMKIT_CHARSET names, else, on POSIX, the locale's. Each
// run is checked against the same run in the programs' own code page 932
// bytes, which the end-to-end tables pin down: its text converted to the set
// expected, independently of the programs, with names as they were given and
// a line break at the end where the run left its last line open; or, where
// the set is code page 932 itself, exactly those bytes, nothing added.
#include <locale.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "cp932.h"
#include "flashpack_expected.h"
#include "loadconv_expected.h"
#include "object_builder.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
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

std::string with_last_line_closed(std::string text)
{
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

const char SHIFT_JIS_LOCALE[] = "ja_JP.SJIS";

// A Japanese user's messages, whatever locale names the set: the rows check
// the programs' own Japanese text in that set. (The name need not be
// installed: the messages' language is read off it.)
const char JAPANESE[] = "LC_MESSAGES=ja_JP.UTF-8";

bool locale_installed(const char* name)
{
    locale_t locale = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    ::freelocale(locale);
    return true;
}

// Why a run in these settings cannot be made here; nullptr when it can.
const char* locale_missing(const std::vector<std::string>& settings)
{
    for (const std::string& setting : settings) {
        if (setting.ends_with(std::string("=") + SHIFT_JIS_LOCALE) && !locale_installed(SHIFT_JIS_LOCALE)) {
            return "the ja_JP.SJIS locale is not installed (localedef --no-warnings=ascii -f SHIFT_JIS -i ja_JP "
                   "ja_JP.SJIS)";
        }
    }
    return nullptr;
}

enum class Where { pipe, file };

struct CharsetCase {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;  // run in the folder that prepare() fills
    std::vector<std::string> settings;   // ROMKIT_CHARSET, LC_ALL, LC_CTYPE, LANG as set
    Where where;
    // The set the text is expected in (an iconv name), or empty: the code
    // page 932 bytes as they stand.
    std::string expected_set;
    std::string warning = {};  // expected on standard error first, UTF-8
    HostOnly host_only = HostOnly::no;
    // Each character that expected_set lacks as '?', where a converter
    // without best fit puts it; otherwise the set has every character.
    bool lacking_as_question_marks = false;
};

void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.what; }

// The working folder of every run: the sample and its S-records, the
// startup module, and a file too short to be an object file.
void prepare(const TempDir& folder)
{
    for (const char* name : {"sample.out", "startup.bin"}) {
        std::string bytes;
        ASSERT_TRUE(read_file(std::string(EXAMPLES_DIR "/") + name, bytes));
        folder.write(name, bytes);
    }
    folder.write("short.out", "\x7F" "ELF");
    ASSERT_EQ(run_program(LOADCONV, {"sample.out", "sample.s"}, folder.root().string()).status, 0);
}

// Code page 932 text in another set, one character at a time, each that the
// set lacks as '?'.
std::string converted_or_question_marks(const std::string& bytes, const char* set)
{
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        try {
            text += converted_from_cp932(bytes.substr(at, length), set);
        } catch (const std::exception&) {
            text += '?';
        }
        at += length;
    }
    return text;
}

// The warnings of a set refused, as a Japanese user reads them (UTF-8).
std::string unknown_warning(const std::string& value)
{
    return "WARNING : ROMKIT_CHARSET=" + value + " はここでは知られていない文字ｾｯﾄです。この設定は無視します。\n";
}

std::string no_ascii_warning(const std::string& value)
{
    return "WARNING : ROMKIT_CHARSET=" + value +
           " はASCIIの文字をASCIIと同じﾊﾞｲﾄで表さない文字ｾｯﾄ(UTF-16など)です。この設定は無視します。\n";
}

class ConsoleCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(ConsoleCharset, IsTheSetChosenWhereverTheOutputGoes)
{
    const CharsetCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    if (const char* reason = locale_missing(c.settings)) GTEST_SKIP() << reason;
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));

    const RunResult kit_bytes = run_program(c.program, c.arguments, folder.root().string());
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = c.settings;
    if (c.where == Where::file) options.output_file = folder.path("log.txt");
    RunResult run = run_program(c.program, c.arguments, options);
    if (c.where == Where::file) run.output = without_carriage_returns(folder.read("log.txt"));
    run.errors = without_carriage_returns(run.errors);

    const auto in_expected_set = [&c](const std::string& text) {
        return c.expected_set.empty()         ? text
               : c.lacking_as_question_marks ? converted_or_question_marks(text, c.expected_set.c_str())
                                             : converted_from_cp932(text, c.expected_set.c_str());
    };
    const std::string expected = c.expected_set.empty() ? kit_bytes.output : with_last_line_closed(in_expected_set(kit_bytes.output));
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.status, kit_bytes.status);
    // Standard error: the refused set's warning, then the run's own
    // warnings, in the set of standard output's text.
    const std::string warning = in_expected_set(cp932(c.warning));
    if (programs_run_under_wine()) {
        EXPECT_NE(run.errors.find(warning), std::string::npos) << run.errors;
    } else {
        EXPECT_EQ(run.errors, warning + in_expected_set(kit_bytes.errors));
    }
}

const std::vector<std::string> SAMPLE = {"sample.out", "out.s", "out.bin"};
const std::vector<std::string> SHORT_INPUT = {"short.out", "out.s"};
const std::vector<std::string> PAIR = {"startup.bin", "sample.s", "0", "e.mot", "o.mot"};

// The set named in ROMKIT_CHARSET, on every host.
INSTANTIATE_TEST_SUITE_P(
    Asked, ConsoleCharset,
    testing::Values(
        CharsetCase{"sample conversion in UTF-8 to a pipe", LOADCONV, SAMPLE, {"ROMKIT_CHARSET=UTF-8", JAPANESE}, Where::pipe,
                    "UTF-8"},
        CharsetCase{"ROM pair in UTF-8 to a file", FLASHPACK, PAIR, {"ROMKIT_CHARSET=utf-8", JAPANESE}, Where::file, "UTF-8"},
        CharsetCase{"UTF-8 closes an error's line", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=UTF-8", JAPANESE}, Where::pipe,
                    "UTF-8"},
        CharsetCase{"usage in CP932, the bytes as they stand", LOADCONV, {}, {"ROMKIT_CHARSET=CP932"}, Where::pipe, ""},
        CharsetCase{"usage in SHIFT_JIS, the same bytes", FLASHPACK, {}, {"ROMKIT_CHARSET=SHIFT_JIS"}, Where::file, ""},
        CharsetCase{"an error in Windows-31J, its line left open", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=Windows-31J"}, Where::file, ""},
        CharsetCase{"blanks around the name", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET= \tUTF-8 ", JAPANESE}, Where::pipe,
                    "UTF-8"},
        CharsetCase{"unknown set warned of, then ignored", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=no-such-set", "LC_ALL=ja_XX.SJIS"}, Where::pipe, "",
                    unknown_warning("no-such-set")},
        CharsetCase{"a name one letter past a Shift_JIS name is no Shift_JIS", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=sjisz", "LC_ALL=ja_XX.SJIS"}, Where::pipe, "", unknown_warning("sjisz")},
        // Sets in which ASCII is not itself byte for byte cannot hold the
        // numbers and names that go out between the converted text.
        CharsetCase{"UTF-16 refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=UTF-16", "LC_ALL=ja_XX.SJIS"}, Where::pipe,
                    "", no_ascii_warning("UTF-16")},
        CharsetCase{"UTF-32 refused", FLASHPACK, PAIR, {"ROMKIT_CHARSET=UTF-32", "LC_ALL=ja_XX.SJIS"}, Where::file, "",
                    no_ascii_warning("UTF-32")},
        CharsetCase{"UCS-2 refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=UCS-2", "LC_ALL=ja_XX.SJIS"}, Where::pipe,
                    "", no_ascii_warning("UCS-2")},
        CharsetCase{"UTF-7 refused", LOADCONV, SAMPLE, {"ROMKIT_CHARSET=UTF-7", "LC_ALL=ja_XX.SJIS"}, Where::pipe, "",
                    no_ascii_warning("UTF-7")},
        CharsetCase{"UTF-16 code page refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=1200", JAPANESE}, Where::pipe, "",
                    no_ascii_warning("1200"), HostOnly::windows_code_pages},
        CharsetCase{"UTF-16BE code page refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=CP1201", JAPANESE}, Where::pipe, "",
                    no_ascii_warning("CP1201"), HostOnly::windows_code_pages},
        CharsetCase{"UTF-32 code page refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=12000", JAPANESE}, Where::pipe, "",
                    no_ascii_warning("12000"), HostOnly::windows_code_pages},
        CharsetCase{"UTF-7 code page refused", LOADCONV, SAMPLE, {"ROMKIT_CHARSET=65000", JAPANESE}, Where::file, "",
                    no_ascii_warning("65000"), HostOnly::windows_code_pages},
        CharsetCase{"EBCDIC refused", LOADCONV, SHORT_INPUT, {"ROMKIT_CHARSET=CP037", "LC_ALL=ja_XX.SJIS"},
                    Where::pipe, "", no_ascii_warning("CP037")},
        // ISO-8859-1 keeps ASCII; the range lines' full-width tilde, which it
        // lacks, becomes '?' like the rest, no look-alike '~'.
        CharsetCase{"ISO-8859-1 accepted, what it lacks as question marks", LOADCONV, SAMPLE,
                    {"ROMKIT_CHARSET=ISO-8859-1", "LC_CTYPE=C", JAPANESE}, Where::pipe, "ISO-8859-1", "", HostOnly::no, true},
        CharsetCase{"any set iconv knows", FLASHPACK, {"startup.bin", "sample.s", "0", "r.mot"},
                    {"ROMKIT_CHARSET=EUC-JP", JAPANESE}, Where::pipe, "EUC-JP", "", HostOnly::iconv_names},
        // Code page 20932 has no full-width tilde where iconv's EUC-JP has
        // one, hence a run without it.
        CharsetCase{"EUC-JP by its name on Windows too, its line closed", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=euc_jp", JAPANESE}, Where::file, "EUC-JP", "", HostOnly::windows_code_pages}),
    RowName());

// On POSIX, with nothing asked for, the locale's set: a pipe or a file gets
// what a terminal would.
INSTANTIATE_TEST_SUITE_P(
    Locale, ConsoleCharset,
    testing::Values(
        CharsetCase{"sample conversion in a UTF-8 locale to a pipe", LOADCONV, SAMPLE, {"LC_CTYPE=C.UTF-8", JAPANESE}, Where::pipe,
                    "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"an error in a UTF-8 locale gains its line break", LOADCONV, SHORT_INPUT, {"LC_CTYPE=C.UTF-8", JAPANESE},
                    Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"flashpack usage in a UTF-8 locale", FLASHPACK, {}, {"LC_CTYPE=C.UTF-8", JAPANESE}, Where::pipe, "UTF-8", "",
                    HostOnly::posix_console},
        CharsetCase{"flashpack error in a UTF-8 locale", FLASHPACK, {"startup.bin", "none.s", "0", "r.mot"},
                    {"LC_CTYPE=C.UTF-8", JAPANESE}, Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"flashpack pair in a UTF-8 locale to a file", FLASHPACK, PAIR, {"LC_CTYPE=C.UTF-8", JAPANESE}, Where::file,
                    "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"the C locale counts as UTF-8", LOADCONV, SHORT_INPUT, {"LC_CTYPE=C", JAPANESE}, Where::pipe, "UTF-8", "",
                    HostOnly::posix_console},
        CharsetCase{"no locale for the set counts as the C locale", LOADCONV, SHORT_INPUT, {JAPANESE}, Where::file, "UTF-8", "",
                    HostOnly::posix_console},
        CharsetCase{"LANG alone", LOADCONV, SHORT_INPUT, {"LANG=ja_XX.SJIS"}, Where::pipe, "", "",
                    HostOnly::posix_console},
        CharsetCase{"LC_CTYPE before LANG", LOADCONV, SHORT_INPUT, {"LC_CTYPE=C.UTF-8", "LANG=ja_XX.SJIS"},
                    Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"LC_ALL before LC_CTYPE", LOADCONV, SHORT_INPUT, {"LC_ALL=ja_XX.SJIS", "LC_CTYPE=C.UTF-8"},
                    Where::pipe, "", "", HostOnly::posix_console},
        CharsetCase{"a Shift_JIS locale: the bytes as they stand, nothing added", LOADCONV, SHORT_INPUT,
                    {std::string("LC_ALL=") + SHIFT_JIS_LOCALE}, Where::pipe, "", "", HostOnly::posix_console},
        CharsetCase{"a Shift_JIS locale, sample conversion to a file", LOADCONV, SAMPLE,
                    {std::string("LANG=") + SHIFT_JIS_LOCALE}, Where::file, "", "", HostOnly::posix_console},
        CharsetCase{"ROMKIT_CHARSET=CP932 in a UTF-8 locale: the bytes exactly", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=CP932", "LC_CTYPE=C.UTF-8"}, Where::pipe, "", "", HostOnly::posix_console},
        CharsetCase{"ROMKIT_CHARSET=UTF-8 in a Shift_JIS locale", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=UTF-8", "LC_ALL=ja_XX.SJIS"}, Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"an empty ROMKIT_CHARSET leaves the locale's set", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=", "LC_CTYPE=C.UTF-8", JAPANESE}, Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"a locale whose set does not keep ASCII counts as UTF-8", LOADCONV, SAMPLE,
                    {"LC_ALL=ja_XX.UTF-16"}, Where::pipe, "UTF-8", "", HostOnly::posix_console},
        CharsetCase{"an unknown set leaves the locale's set", LOADCONV, SHORT_INPUT,
                    {"ROMKIT_CHARSET=no-such-set", "LC_CTYPE=C.UTF-8", JAPANESE}, Where::pipe, "UTF-8",
                    unknown_warning("no-such-set"), HostOnly::posix_console}),
    RowName());

// On Windows output that is no console stays code page 932 whatever the
// locale.
TEST(ConsoleCharset, StaysCodePage932OnWindowsWhateverTheLocale)
{
    if (const char* reason = reason_to_skip(HostOnly::windows_code_pages)) GTEST_SKIP() << reason;
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = {"LC_CTYPE=C.UTF-8", JAPANESE};
    const RunResult run = run_program(LOADCONV, {"none.out", "out.s"}, options);
    EXPECT_EQ(run.output, cp932("ERROR : ﾌｧｲﾙ none.out が見つかりません。"));
    EXPECT_EQ(run.status, 2);
}

// A name outside ASCII stays as it was given, inside the programs' own text
// in UTF-8: a log that tools of a UTF-8 system read as text.
TEST(ConsoleCharset, KeepsANameAsGivenInsideTheConvertedText)
{
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    // The locale in which the shell passes the name as UTF-8 (and Wine
    // reads it so).
    options.console_settings = {"ROMKIT_CHARSET=UTF-8", "LC_CTYPE=C.UTF-8", JAPANESE};
    const RunResult run = run_program(LOADCONV, {"données-αβ.out", "out.s"}, options);
    EXPECT_EQ(run.output, "ERROR : ﾌｧｲﾙ données-αβ.out が見つかりません。\n");
    EXPECT_EQ(run.status, 2);
}

// A set with shift states ends where it began: a name goes out after the
// text before it has shifted back, and the run's last line ends with the
// return sequence (ESC ( B) before its line break. ISO-2022-JP has no
// half-width katakana: they become '?'.
TEST(ConsoleCharset, EndsAStatefulSetInItsInitialState)
{
    if (const char* reason = reason_to_skip(HostOnly::iconv_names)) GTEST_SKIP() << reason;
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = {"ROMKIT_CHARSET=ISO-2022-JP", JAPANESE};
    const RunResult run = run_program(LOADCONV, {"none.out", "out.s"}, options);
    EXPECT_EQ(run.output, "ERROR : ???? none.out " + converted_from_cp932(cp932("が見つかりません。"), "ISO-2022-JP") + "\n");
    EXPECT_TRUE(run.output.ends_with("\x1B(B\n")) << run.output;
    EXPECT_EQ(run.status, 2);

    // A number right after a character that shifted, the SH-3 layout's
    // size limit: its digits only after the return sequence.
    folder.write("st.bin", STARTUP);
    folder.write("u.s", srec(3, SH3_BASE, "\x01") + srec(3, SH3_BASE + 0x7BE0, Bytes(33, '\x55')) + srec(7, SH3_BASE));
    const RunResult flashpack = run_program(FLASHPACK, args_with({"r0.s", "/3"}), options);
    const std::size_t error = flashpack.output.find("ERROR");
    ASSERT_NE(error, std::string::npos) << flashpack.output;
    const auto jis = [](const char* utf8) { return converted_from_cp932(cp932(utf8), "ISO-2022-JP"); };
    EXPECT_EQ(flashpack.output.substr(error, flashpack.output.find('\n', error) + 1 - error),
              "ERROR : ????" + jis("が") + "32K????" + jis("を超えています。") + "\n");
    EXPECT_EQ(flashpack.status, 3);
}

// A long name from the command line in a code page with shift states, where
// kana and ASCII in turn take 4.5 bytes a UTF-16 unit (ESC $ B, two bytes,
// ESC ( B, one byte): all of it comes out.
TEST(ConsoleCharset, WritesALongNameWholeInACodePageWithShiftStates)
{
    if (const char* reason = reason_to_skip(HostOnly::windows_code_pages)) GTEST_SKIP() << reason;
    std::string name;
    for (int i = 0; i < 2000; ++i) name += "あa";
    name += ".out";
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = {"ROMKIT_CHARSET=ISO-2022-JP", "LC_CTYPE=C.UTF-8", JAPANESE};
    const RunResult run = run_program(LOADCONV, {name, "out.s"}, options);
    if (run.errors.find("WARNING : ROMKIT_CHARSET=ISO-2022-JP") != std::string::npos) {
        GTEST_SKIP() << "this host has no code page 50220 (ISO-2022-JP); Wine 8.0 has none";
    }
    const std::string jis = converted_from_cp932(cp932(name), "ISO-2022-JP");
    EXPECT_NE(run.output.find(" " + jis + " \x1B$B"), std::string::npos) << run.output.size() << " bytes";
    EXPECT_EQ(run.status, 2);
}

// Standard output that takes nothing: the message on standard error is in
// the set of standard output's text.
struct LostOutputCase {
    std::string what;
    std::vector<std::string> settings;
    std::string expected_set;  // empty: code page 932
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const LostOutputCase& c, std::ostream* out) { *out << c.what; }

class LostOutput : public testing::TestWithParam<LostOutputCase> {};

TEST_P(LostOutput, TheMessageIsInTheSetOfTheOutput)
{
    const LostOutputCase& c = GetParam();
    if (const char* reason = reason_to_skip(HostOnly::full_device)) GTEST_SKIP() << reason;
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.output_file = "/dev/full";
    options.console_settings = c.settings;
    const RunResult run = run_program(LOADCONV, {"--version"}, options);
    const std::string message = cp932(OUTPUT_ERROR + "\n");
    EXPECT_EQ(run.errors, c.expected_set.empty() ? message : converted_from_cp932(message, c.expected_set.c_str()));
    EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LostOutput,
    testing::Values(LostOutputCase{"UTF-8 asked for", {"ROMKIT_CHARSET=UTF-8", JAPANESE}, "UTF-8"},
                    LostOutputCase{"CP932 asked for", {"ROMKIT_CHARSET=CP932", "LC_CTYPE=C.UTF-8"}, ""},
                    LostOutputCase{"a UTF-8 locale", {"LC_CTYPE=C.UTF-8", JAPANESE}, "UTF-8", HostOnly::posix_console},
                    LostOutputCase{"EUC-JP asked for", {"ROMKIT_CHARSET=EUC-JP", JAPANESE}, "EUC-JP", HostOnly::iconv_names}),
    RowName());

// Texts that come from files, a section name and an S0 record's text of
// bytes 0x80-0xFF, beside the programs' own text.
struct FileTextsCase {
    std::string what;
    std::vector<std::string> settings;
    std::string name;     // the section name, after its '.'
    std::string s0_text;  // the user program's S0 text
    bool kit_bytes;       // code page 932: every byte as the programs made it
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const FileTextsCase& c, std::ostream* out) { *out << c.what; }

std::string bytes_from(int first, int last)
{
    std::string bytes;
    for (int byte = first; byte <= last; ++byte) bytes += static_cast<char>(byte);
    return bytes;
}

// The code page 932 text of a UTF-8 one in which a placeholder stands for
// bytes that are no UTF-8.
std::string cp932_with(const std::string& utf8, const std::string& placeholder, const std::string& bytes)
{
    std::string text = cp932(utf8);
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + bytes.size())) {
        text.replace(at, placeholder.size(), bytes);
    }
    return text;
}

class FileTexts : public testing::TestWithParam<FileTextsCase> {};

TEST_P(FileTexts, PassAsTheSetAsksBesideTheProgramsOwnText)
{
    const FileTextsCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    const std::uint32_t address = 0x8C010000;
    const std::string name = "." + c.name;
    ElfFile elf;
    elf.entry = address;
    elf.sections = {{.name = name, .addr = address, .contents = std::string("\x00\x09\x00\x09\x00\x09\x00\x0B", 8)}};
    folder.write("names.elf", build_elf(elf));
    folder.write("st.bin", STARTUP);
    folder.write("u.s", srecord_file(c.s0_text, {{VR_BASE, "\x01\x02\x03\x04"}}, VR_BASE));

    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = c.settings;
    const RunResult loadconv = run_program(LOADCONV, {"names.elf", "out.s"}, options);
    const RunResult flashpack = run_program(FLASHPACK, args_with({"r.mot"}), options);
    ASSERT_EQ(loadconv.status, 0) << loadconv.output;
    ASSERT_EQ(flashpack.status, 0) << flashpack.output;

    const std::uint32_t table_size = static_cast<std::uint32_t>(1 + name.size() + 1 + 10);
    const std::string listing = ELF_FORMAT + entry_line(address) + ELF_ANALYSIS + HEADING + listing_line(0, false, 0, 0, 0, "") +
                                listing_line(1, true, 52, address, 8, "@NAME@") +
                                listing_line(2, false, 60, 0, table_size, ".shstrtab") + SREC_PASS +
                                range_line("@NAME@", address, 8);
    const std::string s0 = s0_line("@TEXT@");
    if (c.kit_bytes) {
        EXPECT_EQ(loadconv.output, cp932_with(listing, "@NAME@", name));
        EXPECT_NE(flashpack.output.find(cp932_with(s0, "@TEXT@", c.s0_text)), std::string::npos) << flashpack.output;
        return;
    }
    // Converted: the texts from files as they were, each where it belongs,
    // and the programs' own text in a set without Japanese, where every
    // byte is ASCII.
    const std::string quoted = "\"" + name + "\"";
    const std::size_t listed = loadconv.output.find(quoted);
    ASSERT_NE(listed, std::string::npos) << loadconv.output;
    ASSERT_NE(loadconv.output.find(quoted, listed + 1), std::string::npos) << loadconv.output;
    const std::string s0_shown = "[" + c.s0_text + "]\n";
    ASSERT_NE(flashpack.output.find(s0_shown), std::string::npos) << flashpack.output;
    std::string own = loadconv.output + flashpack.output;
    for (const std::string& text : {quoted, quoted, s0_shown}) own.erase(own.find(text), text.size());
    for (char byte : own) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << own;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FileTexts,
    testing::Values(
        FileTextsCase{"CP932: every byte as it stands", {"ROMKIT_CHARSET=CP932", "LC_CTYPE=C.UTF-8"},
                      bytes_from(0x80, 0xFF), "\xB1\xB2\x95\x5C\x80\xA0\xFD\xFE\xFF", true},
        FileTextsCase{"Shift_JIS, as another spelling names it", {"ROMKIT_CHARSET=shift-jis", "LC_CTYPE=C.UTF-8"},
                      "\xB1\xB2\x95\x5C", "\x81\x60\xE0\x40\xFF", true},
        // The ANSI code page of Wine in the C locale is 1252, which has the
        // characters of the bytes 0xA0-0xFF where ISO-8859-1 has them.
        FileTextsCase{"ISO-8859-1 on Windows", {"ROMKIT_CHARSET=ISO-8859-1", "LC_ALL=C"}, bytes_from(0xA0, 0xFF),
                      "caf\xE9 \xA9\xB1\xFF", false, HostOnly::windows_code_pages},
        FileTextsCase{"latin1 on POSIX: names as given", {"ROMKIT_CHARSET=latin1", JAPANESE}, bytes_from(0x80, 0xFF),
                      "\xB1\xB2\x95\x5C\x80\xFF", false, HostOnly::iconv_names}),
    RowName());

}  // namespace

// The warning of a refused set speaks the user's language, and says why the
// set is refused.
TEST(ConsoleCharset, SaysInEnglishWhyASetIsRefused)
{
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    const struct {
        const char* set;
        std::string warning;
    } rows[] = {
        {"no-such-set", "WARNING : ROMKIT_CHARSET=no-such-set names a character set not known here; the setting is ignored\n"},
        {"UTF-16", "WARNING : ROMKIT_CHARSET=UTF-16 names a character set that keeps no ASCII (such as UTF-16); the "
                   "setting is ignored\n"},
    };
    for (const auto& row : rows) {
        RunOptions options;
        options.working_directory = folder.root().string();
        options.console_settings = {std::string("ROMKIT_CHARSET=") + row.set, "LANG=en_US.UTF-8"};
        const RunResult run = run_program(LOADCONV, {"nosuch.out", "out.s"}, options);
        EXPECT_EQ(run.status, 2);
        const std::string errors = without_carriage_returns(run.errors);
        if (programs_run_under_wine()) {
            EXPECT_NE(errors.find(row.warning), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors, row.warning);
        }
    }
}
