// The messages in the user's language, end to end: English where the
// locale's language is not Japanese, the kit's Japanese bytes wherever they
// were Japanese before. The English runs are checked against the English
// text written here, and line for line against the same run in Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cp932.h"
#include "object_builder.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"
#include "terminal_run.h"

namespace {

bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t lines_of(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.empty() || text.ends_with('\n') ? 0 : 1);
}

// The Windows programs write code page 932 to output that is no console,
// English as the plain ASCII it is; on POSIX the text is converted to the
// locale's set, and a converted run's last line gets its line break.
std::string as_written(std::string text, bool set_asked = false)
{
    if ((set_asked || !programs_run_under_wine()) && !text.empty() && !text.ends_with('\n')) text += '\n';
    return text;
}

// ROMKIT_CHARSET names a set other than code page 932, to which the text
// is converted on every host.
bool asks_another_set(const std::vector<std::string>& settings)
{
    return std::any_of(settings.begin(), settings.end(), [](const std::string& setting) {
        return setting.starts_with("ROMKIT_CHARSET=") && setting != "ROMKIT_CHARSET=CP932";
    });
}

const std::string STARTUP(16, '\x11');

// A user program of 8 bytes at the SH-4 board's address, started at entry.
std::string user_program_starting_at(std::uint32_t entry)
{
    return srecord_file("u", {{0x08F01000, Bytes(8, '\x09')}}, entry);
}

// The working folder of every run: the sample, its S-records, a startup
// module of 16 bytes and a few inputs that stop the programs at one stage
// or another.
void prepare(const TempDir& folder)
{
    std::string sample;
    ASSERT_TRUE(read_file(EXAMPLES_DIR "/sample.out", sample));
    folder.write("sample.out", sample);
    folder.write("st.bin", STARTUP);
    folder.write("short.out", "\x7F" "ELF");
    folder.write("magic.out", build_coff({.magic = 0x1234}));
    folder.write("notsh.out", build_elf({.machine = 4}));
    folder.write("nothex.s", srec(0, 0, "u") + "S3XX\r\n");
    folder.write("sum.s", srec(0, 0, "u") + srec(3, 0x1000, "\x01\x02", AUTO, 0x00) + srec(7, 0x1000));
    // The warnings' inputs and their twins.
    std::string long_module(1536, '\0');
    for (std::size_t i = 0; i < long_module.size(); ++i) long_module[i] = static_cast<char>(i * 7);
    folder.write("long.bin", long_module);
    folder.write("longer.bin", long_module.substr(0, 1025));
    folder.write("first.bin", long_module.substr(0, 1024));
    folder.write("zeros.bin", std::string(1024, '\0'));
    folder.write("entry4.s", user_program_starting_at(0x08F01004));
    folder.write("entry0.s", user_program_starting_at(0x08F01000));
    folder.write("nodata.s", srec(0, 0, "u") + srec(7, 0x08F01000));
    // srec_cat's S7 record where it knows no entry.
    folder.write("noentry.s", user_program_starting_at(0));
    folder.write("nodigits.txt", "int main(void) { return 0; }\n");
    folder.write("mips.out", build_elf({.machine = 8}));
    ASSERT_EQ(run_program(LOADCONV, {"sample.out", "sample.s"}, folder.root().string()).status, 0);
}

const std::string LOADCONV_USAGE =
    "Converts the out files that Solvane VR4300,SH-3,SH-4 Ferrix writes\n"
    "into S-record and binary files\n"
    "\n"
    "Usage : loadconv  out-input-file  S-record-output-file [binary-output-file]\n"
    "(Note) When only the binary file is needed, give nul as the S-record file.\n"
    "(Examples)\n"
    "  1. Convert sample.out to the S-record file sample.s.\n"
    "       loadconv sample.out sample.s\n"
    "  2. Convert sample.out to S-record file sample.s and binary file sample.bin.\n"
    "       loadconv sample.out sample.s sample.bin\n"
    "  3. Convert sample.out to the binary file sample.bin.\n"
    "       loadconv sample.out nul sample.bin\n";

const std::string SAMPLE_LISTING =
    "## ecoff file MIPS big-endian\n"
    " Start address = 0x80301000\n"
    "## Reading the section headers\n"
    "Section  FileOffset   MemAddr    Size     Name\n"
    " 0   : * 0x000000F0 0x80301000 0x00000090 \".text\"\n"
    " 1   : * 0x00000180 0x80301090 0x00000020 \".rodata\"\n"
    " 2   : * 0x000001A0 0x803010B0 0x00000010 \".data\"\n"
    " 3   :   0x00000000 0x803010C0 0x00000080 \".bss\"\n";

const std::string SAMPLE_SECTIONS =
    " \".text\"\t: 0x80301000-0x8030108F  0x00000090[bytes]\n"
    " \".rodata\"\t: 0x80301090-0x803010AF  0x00000020[bytes]\n"
    " \".data\"\t: 0x803010B0-0x803010BF  0x00000010[bytes]\n";

const std::string FLASHPACK_BANNER = "flashpack : builds pseudo-ROM images\n";

const std::string FLASHPACK_USAGE =
    "  Usage : flashpack <startup-module> <user-program>\n"
    "             <output-address> <output-file-0> [<output-file-1> | /3]\n"
    "    startup-module : the pseudo-ROM's startup module (a bin file).\n"
    "    user-program   : the program as S-records from the Ferrix-Tavro edition.\n"
    "    output-address : the output files' start address (in hexadecimal).\n"
    "    output-file-0  : the S-record file for the ROM writer.\n"
    "    output-file-1  : when output-file-1 is given, output-file-0 gets the even\n"
    "                     addresses and output-file-1 the odd addresses.\n"
    "    /3             : with this option, the ROM image for an SH-3 board\n"
    "                     with a single 256Kbit ROM.\n";

const std::string STARTUP_SIZE = "## Startup module size : 16(0x10) bytes\n";

struct EnglishCase {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;  // run in the folder that prepare() fills
    std::string output;                  // in English, as the program makes it
    int status;
    std::string warning = {};            // on standard error, in English
};

void PrintTo(const EnglishCase& c, std::ostream* out) { *out << c.what; }

class English : public testing::TestWithParam<EnglishCase> {};

TEST_P(English, StandsLineForLineForTheJapanese)
{
    const EnglishCase& c = GetParam();
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = {"LANG=en_US.UTF-8"};
    const RunResult english = run_program(c.program, c.arguments, options);
    EXPECT_EQ(english.output, as_written(c.output));
    EXPECT_EQ(english.status, c.status);
    EXPECT_TRUE(is_ascii(english.output));
    // (Wine says things of its own on standard error.)
    if (!programs_run_under_wine()) {
        EXPECT_EQ(english.errors, c.warning.empty() ? "" : c.warning + "\n");
    }

    // The kit's own run: the same lines, the same status.
    const RunResult japanese = run_program(c.program, c.arguments, folder.root().string());
    EXPECT_EQ(lines_of(c.output), lines_of(japanese.output)) << utf8_from_cp932(japanese.output);
    EXPECT_EQ(japanese.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Loadconv, English,
    testing::Values(
        EnglishCase{"usage", LOADCONV, {}, LOADCONV_USAGE, 1},
        EnglishCase{"help", LOADCONV, {"--help"}, LOADCONV_USAGE, 0},
        EnglishCase{"version unchanged", LOADCONV, {"--version"}, "loadconv (romkit) " ROMKIT_VERSION "\n", 0},
        EnglishCase{"input not found", LOADCONV, {"nosuch.out", "out.s"}, "ERROR : file nosuch.out not found", 2},
        EnglishCase{"header short", LOADCONV, {"short.out", "out.s"}, "ERROR : cannot read the header", 2,
                    "WARNING : the input file is only 4 bytes long, too short for a header of 16 bytes"},
        EnglishCase{"ELF for another processor", LOADCONV, {"notsh.out", "out.s"}, "ERROR : not an ELF file for SH",
                    2,
                    "WARNING : this is an ELF file for machine number 4; loadconv reads big-endian SH executables "
                    "(ELF32 or coff) and MIPS ecoff files"},
        EnglishCase{"unknown magic", LOADCONV, {"magic.out", "out.s"},
                    "ERROR : this program cannot handle the file given\n        aout header magic number = 0x1234", 3,
                    "WARNING : this is no ELF, coff or ecoff executable; loadconv reads big-endian SH executables "
                    "(ELF32 or coff) and MIPS ecoff files"},
        EnglishCase{"sample in both passes", LOADCONV, {"sample.out", "out.s", "out.bin"},
                    SAMPLE_LISTING + "## Writing the S-record file\n" + SAMPLE_SECTIONS +
                        "## Writing the binary file\n" + SAMPLE_SECTIONS,
                    0},
        EnglishCase{"binary file cannot be opened", LOADCONV, {"sample.out", "out.s", "no/such/out.bin"},
                    SAMPLE_LISTING + "## Writing the S-record file\n" + SAMPLE_SECTIONS +
                        "## Writing the binary file\nERROR : cannot open file no/such/out.bin for writing",
                    2}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    Flashpack, English,
    testing::Values(
        EnglishCase{"usage", FLASHPACK, {}, FLASHPACK_BANNER + FLASHPACK_USAGE, 1},
        EnglishCase{"help", FLASHPACK, {"--help"}, FLASHPACK_BANNER + FLASHPACK_USAGE, 0},
        EnglishCase{"an option not known", FLASHPACK, {"st.bin", "sample.s", "0", "r.mot", "/4"},
                    FLASHPACK_BANNER + "ERROR : invalid option\n", 1,
                    "WARNING : there is no option /4; flashpack's only option is /3"},
        EnglishCase{"an output address not hexadecimal", FLASHPACK, {"st.bin", "sample.s", "0x10", "r.mot"},
                    FLASHPACK_BANNER + "ERROR : invalid output address\n", 1,
                    "WARNING : write the output address in hexadecimal without 0x (8000 for 0x8000)"},
        EnglishCase{"startup module not found", FLASHPACK, {"nosuch.bin", "sample.s", "0", "r.mot"},
                    FLASHPACK_BANNER + "ERROR : file nosuch.bin not found\n", 2},
        EnglishCase{"a record not hexadecimal", FLASHPACK, {"st.bin", "nothex.s", "0", "r.mot"},
                    FLASHPACK_BANNER + STARTUP_SIZE + "## S0 record contents : [u]\n" +
                        "ERROR : S-record load failed (a character that is no hexadecimal digit in a record)\n",
                    3},
        EnglishCase{"a wrong checksum", FLASHPACK, {"st.bin", "sum.s", "0", "r.mot"},
                    FLASHPACK_BANNER + STARTUP_SIZE + "## S0 record contents : [u]\n" +
                        "## From the first S3 record: the object starts at 0x1000\n" +
                        "ERROR : wrong checksum in an S3 record\n        ADR=0x00001000\n",
                    3},
        EnglishCase{"the sample as a ROM pair", FLASHPACK, {"st.bin", "sample.s", "0", "e.mot", "o.mot"},
                    FLASHPACK_BANNER + STARTUP_SIZE + "## S0 record contents : [sample.s]\n" +
                        "## From the first S3 record: an object for the VR4300\n" +
                        "## User program : 0x80301000-0x803010BF, size=192(0x000000C0)\n" +
                        "   Start address : 0x80301000\n" + "## Even ROM output start address : 00000000\n" +
                        "            Last address : 0000025F, size=608(00000260)\n" +
                        "## Odd ROM output start address : 00000000\n" +
                        "            Last address : 0000025F, size=608(00000260)\n",
                    0},
        EnglishCase{"an output that cannot be opened", FLASHPACK, {"st.bin", "sample.s", "0", "no/such/r.mot"},
                    FLASHPACK_BANNER + STARTUP_SIZE + "## S0 record contents : [sample.s]\n" +
                        "## From the first S3 record: an object for the VR4300\n" +
                        "## User program : 0x80301000-0x803010BF, size=192(0x000000C0)\n" +
                        "   Start address : 0x80301000\n" + "## ROM output start address : 00000000\n" +
                        "ERROR : cannot open file no/such/r.mot for writing\n",
                    3}),
    RowName());

// Which language the variables choose, on one message.
enum class Speaks { english, japanese };

struct ChoiceCase {
    std::string what;
    std::vector<std::string> settings;
    Speaks speaks;
    // The set a Japanese run is written in on POSIX (an iconv name), or
    // empty: the kit's code page 932 bytes as they stand. The Windows
    // programs write those to output that is no console, whatever the locale.
    std::string posix_set = "UTF-8";
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, SpeaksTheLanguageTheVariablesName)
{
    const ChoiceCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = c.settings;
    const RunResult run = run_program(LOADCONV, {"nosuch.out", "out.s"}, options);
    const std::string japanese = cp932("ERROR : ﾌｧｲﾙ nosuch.out が見つかりません。");
    if (c.speaks == Speaks::english) {
        EXPECT_EQ(run.output, as_written("ERROR : file nosuch.out not found", asks_another_set(c.settings)));
    } else if (c.posix_set.empty() || programs_run_under_wine()) {
        EXPECT_EQ(run.output, japanese);
    } else {
        EXPECT_EQ(run.output, converted_from_cp932(japanese, c.posix_set.c_str()) + "\n");
    }
    EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageChoice,
    testing::Values(
        ChoiceCase{"an English locale", {"LANG=en_US.UTF-8"}, Speaks::english},
        ChoiceCase{"French gives English", {"LANG=fr_FR.UTF-8"}, Speaks::english},
        ChoiceCase{"a Japanese locale", {"LANG=ja_JP.UTF-8"}, Speaks::japanese},
        ChoiceCase{"LC_ALL before LC_MESSAGES", {"LC_ALL=en_US.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}, Speaks::english},
        ChoiceCase{"LC_MESSAGES before LANG", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, Speaks::japanese},
        ChoiceCase{"the C locale speaks English and ignores LANGUAGE", {"LC_ALL=C", "LANGUAGE=ja"}, Speaks::english},
        ChoiceCase{"C.UTF-8 speaks English", {"LANG=C.UTF-8"}, Speaks::english},
        ChoiceCase{"C.UTF-8 reads LANGUAGE", {"LANG=C.UTF-8", "LANGUAGE=ja"}, Speaks::japanese},
        ChoiceCase{"LANGUAGE passes over a language without messages", {"LANG=en_US.UTF-8", "LANGUAGE=fr:ja"},
                   Speaks::japanese},
        ChoiceCase{"the C library's alias japanese", {"LANG=japanese"}, Speaks::japanese},
        ChoiceCase{"LANGUAGE ja:en in an English locale", {"LANG=en_US.UTF-8", "LANGUAGE=ja:en"}, Speaks::japanese},
        ChoiceCase{"LANGUAGE en in a Japanese locale", {"LANG=ja_JP.UTF-8", "LANGUAGE=en"}, Speaks::english},
        ChoiceCase{"CP932 asked for in an English locale", {"ROMKIT_CHARSET=CP932", "LANG=en_US.UTF-8"},
                   Speaks::japanese, ""},
        ChoiceCase{"UTF-8 asked for in an English locale", {"ROMKIT_CHARSET=UTF-8", "LANG=en_US.UTF-8"},
                   Speaks::english},
        // The locale's set: on Windows only ROMKIT_CHARSET names one.
        ChoiceCase{"a Shift_JIS locale with LANGUAGE=en", {"LANG=ja_JP.SJIS", "LANGUAGE=en"}, Speaks::japanese, "",
                   HostOnly::posix_console},
        ChoiceCase{"no locale at all", {}, Speaks::english, "UTF-8", HostOnly::posix_console}),
    RowName());

}  // namespace

// The warnings: one line on standard error, in the run's language, and
// nothing else changed. Each run is held against a twin that gives no
// warning: the same standard output (but for what the row names), the same
// status and the same files.
struct WarningCase {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> twin_arguments;
    std::vector<std::pair<std::string, std::string>> files;  // each output and its twin's
    std::string japanese;                                    // the warning, UTF-8
    std::string english;
    // Standard output's one difference from the twin's: this text in place
    // of the twin's (empty: none).
    std::pair<std::string, std::string> output_difference = {};
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.what; }

class Warning : public testing::TestWithParam<WarningCase> {};

// A ROM file after its S0 record, which holds the file's own name.
std::string after_header(const std::string& file) { return file.substr(file.find('\n') + 1); }

// A warning as the hosts write it: the Windows programs' standard error
// ends its line with CR LF, and Wine may say things of its own around it.
void expect_warning(const RunResult& run, const std::string& warning)
{
    std::string errors = run.errors;
    std::erase(errors, '\r');
    if (programs_run_under_wine()) {
        EXPECT_NE(errors.find(warning + "\n"), std::string::npos) << errors;
    } else {
        EXPECT_EQ(errors, warning + "\n");
    }
}

TEST_P(Warning, GoesToStandardErrorAlone)
{
    const WarningCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    const std::string where = folder.root().string();

    const RunResult twin = run_program(c.program, c.twin_arguments, where);
    const RunResult japanese = run_program(c.program, c.arguments, where);
    std::string expected_output = twin.output;
    if (!c.output_difference.second.empty()) {
        const std::size_t at = expected_output.find(c.output_difference.second);
        ASSERT_NE(at, std::string::npos) << utf8_from_cp932(twin.output);
        expected_output.replace(at, c.output_difference.second.size(), c.output_difference.first);
    }
    EXPECT_EQ(japanese.output, expected_output);
    EXPECT_EQ(japanese.status, twin.status);
    expect_warning(japanese, cp932(c.japanese));
    for (const auto& [output, twin_output] : c.files) {
        EXPECT_EQ(after_header(folder.read(output)), after_header(folder.read(twin_output))) << output;
    }

    RunOptions options;
    options.working_directory = where;
    options.console_settings = {"LANG=en_US.UTF-8"};
    const RunResult english = run_program(c.program, c.arguments, options);
    EXPECT_EQ(english.status, twin.status);
    expect_warning(english, c.english);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Warning,
    testing::Values(
        WarningCase{"a startup module of 1536 bytes",
                    FLASHPACK,
                    {"long.bin", "sample.s", "0", "r.mot"},
                    {"first.bin", "sample.s", "0", "r0.mot"},
                    {{"r.mot", "r0.mot"}},
                    "WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ long.bin は1536ﾊﾞｲﾄあり、先頭の1024ﾊﾞｲﾄだけを使います。",
                    "WARNING : startup module long.bin is 1536 bytes long; only its first 1024 bytes are used"},
        WarningCase{"a startup module of 1025 bytes",
                    FLASHPACK,
                    {"longer.bin", "sample.s", "0", "r.mot"},
                    {"first.bin", "sample.s", "0", "r0.mot"},
                    {{"r.mot", "r0.mot"}},
                    "WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ longer.bin は1025ﾊﾞｲﾄあり、先頭の1024ﾊﾞｲﾄだけを使います。",
                    "WARNING : startup module longer.bin is 1025 bytes long; only its first 1024 bytes are used"},
        WarningCase{"a startup module with no length: a device",
                    FLASHPACK,
                    {"/dev/zero", "sample.s", "0", "r.mot"},
                    {"zeros.bin", "sample.s", "0", "r0.mot"},
                    {{"r.mot", "r0.mot"}},
                    "WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ /dev/zero は1024ﾊﾞｲﾄより長く、先頭の1024ﾊﾞｲﾄだけを使います。",
                    "WARNING : startup module /dev/zero is longer than 1024 bytes; only its first 1024 bytes are used",
                    {},
                    HostOnly::devices},
        WarningCase{"an entry after the first address",
                    FLASHPACK,
                    {"st.bin", "entry4.s", "0", "r.mot"},
                    {"st.bin", "entry0.s", "0", "r0.mot"},
                    {{"r.mot", "r0.mot"}},
                    "WARNING : S7ﾚｺｰﾄﾞの開始ｱﾄﾞﾚｽ 0x08F01004 が最初のS3ﾚｺｰﾄﾞのｱﾄﾞﾚｽ 0x08F01000 ではありません。"
                    "ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙはﾌﾟﾛｸﾞﾗﾑをその先頭ｱﾄﾞﾚｽから始めます。",
                    "WARNING : the S7 start address 0x08F01004 is not the first S3 record's address 0x08F01000; "
                    "the startup module starts the program at its first address",
                    {cp932("   開始ｱﾄﾞﾚｽ   : 0x08F01004\n"), cp932("   開始ｱﾄﾞﾚｽ   : 0x08F01000\n")}},
        WarningCase{"-3 as the fifth argument",
                    FLASHPACK,
                    {"st.bin", "sample.s", "0", "e.mot", "-3"},
                    {"st.bin", "sample.s", "0", "e0.mot", "o0.mot"},
                    {{"e.mot", "e0.mot"}, {"-3", "o0.mot"}},
                    "WARNING : 5番目の引数 -3 を出力ﾌｧｲﾙ1の名前とします。SH-3のｵﾌﾟｼｮﾝは /3 です。",
                    "WARNING : the fifth argument -3 is taken as the name of output file 1; the SH-3 option is /3"},
        WarningCase{"3 as the fifth argument",
                    FLASHPACK,
                    {"st.bin", "sample.s", "0", "e.mot", "3"},
                    {"st.bin", "sample.s", "0", "e0.mot", "o0.mot"},
                    {{"e.mot", "e0.mot"}, {"3", "o0.mot"}},
                    "WARNING : 5番目の引数 3 を出力ﾌｧｲﾙ1の名前とします。SH-3のｵﾌﾟｼｮﾝは /3 です。",
                    "WARNING : the fifth argument 3 is taken as the name of output file 1; the SH-3 option is /3"},
        WarningCase{"an ELF file for MIPS",
                    LOADCONV,
                    {"mips.out", "out.s"},
                    {"notsh.out", "out.s"},
                    {},
                    "WARNING : MIPSのELF型ﾌｧｲﾙです。VR4300にはECOFF型ﾌｧｲﾙか、objcopyで作ったSﾚｺｰﾄﾞを使います"
                    "(loadconvのﾏﾆｭｱﾙ \"VR4300 PROGRAMS FROM GCC\")。",
                    "WARNING : this is an ELF file for MIPS; for the VR4300 give the program as ECOFF or as "
                    "objcopy's S-records (loadconv's manual: \"VR4300 PROGRAMS FROM GCC\")"}),
    RowName());

// No warning where none is due: a module of exactly 1024 bytes, and an S7
// record of address 0, which says no entry.
TEST(Warning, NoneForAFullModuleOrAnS7RecordOfAddress0)
{
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    for (const char* program : {"sample.s", "noentry.s"}) {
        const RunResult run = run_program(FLASHPACK, {"first.bin", program, "0", "r.mot"}, folder.root().string());
        EXPECT_EQ(run.status, 0) << program;
        if (!programs_run_under_wine()) {
            EXPECT_EQ(run.errors, "") << program;
        }
        EXPECT_EQ(run.errors.find("WARNING"), std::string::npos) << program;
    }
}

namespace {

// What a terminal shows of a screen's bytes, without the control sequences
// a console draws with (Wine's hides and shows the cursor around each
// write) and without the CR before each line feed.
std::string shown_text(const std::string& screen)
{
    std::string text;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        if (screen[i] == '\r') continue;
        if (screen[i] != '\x1b') {
            text += screen[i];
            continue;
        }
        if (i + 1 < screen.size() && screen[i + 1] == '[') {
            // ESC [ parameters, ended by a byte from @ to ~.
            i += 2;
            while (i < screen.size() && (screen[i] < '@' || screen[i] > '~')) ++i;
        } else if (i + 1 < screen.size() && screen[i + 1] == ']') {
            // ESC ] text, ended by BEL or by ESC backslash.
            i += 2;
            while (i < screen.size() && screen[i] != '\a' && !(screen[i] == '\x1b' && i + 1 < screen.size())) ++i;
            if (i < screen.size() && screen[i] == '\x1b') ++i;
        } else {
            ++i;
        }
    }
    return text;
}

bool ends_with(const std::string& screen, const std::string& text) { return screen.ends_with(text); }

}  // namespace

// A Windows console takes the text as UTF-16 through WriteConsoleW: Wine's
// console on a pseudo-terminal shows it, in English for an English user.
TEST(EnglishOnAWindowsConsole, ShowsTheUsageAndAnError)
{
    if (!programs_run_under_wine()) GTEST_SKIP() << "only the Windows programs, under Wine, have a console of their own";
    TempDir folder;
    const TerminalRun help = run_on_terminal(FLASHPACK, {"--help"}, {"LC_ALL=en_US.UTF-8"}, folder.root().string());
    // Wine may say things of its own on the terminal first.
    EXPECT_PRED2(ends_with, shown_text(help.screen), FLASHPACK_BANNER + FLASHPACK_USAGE);
    EXPECT_EQ(help.status, 0);

    // The message ends without a line break; the console's last line gets one.
    const TerminalRun missing =
        run_on_terminal(LOADCONV, {"nosuch.out", "out.s"}, {"LANG=en_GB.UTF-8"}, folder.root().string());
    EXPECT_PRED2(ends_with, shown_text(missing.screen), "ERROR : file nosuch.out not found\n");
    EXPECT_EQ(missing.status, 2);
}


// A user program without S3 records makes a ROM of the startup module alone:
// the run ends 0 as before, with a warning.
TEST(Warning, ForAProgramWithoutS3Records)
{
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    const RunResult japanese = run_program(FLASHPACK, {"first.bin", "nodata.s", "0", "r.mot"}, folder.root().string());
    EXPECT_EQ(japanese.status, 0);
    expect_warning(japanese, cp932("WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑにS3ﾚｺｰﾄﾞがありません。ROMはｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙだけです。"));
    RunOptions options;
    options.working_directory = folder.root().string();
    options.console_settings = {"LANG=en_US.UTF-8"};
    const RunResult english = run_program(FLASHPACK, {"first.bin", "nodata.s", "0", "r.mot"}, options);
    EXPECT_EQ(english.status, 0);
    expect_warning(english, "WARNING : the user program has no S3 record; the ROM holds the startup module alone");
}

namespace {

// Refusals of inputs that users try first, on real files: the refusal as
// before on standard output, with its status, and after it one warning on
// standard error that names the cause and the road, in both languages.
struct RefusalCase {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;  // in a folder holding the fixtures below
    std::string refusal;                 // standard output's last line, English
    int status;
    std::string japanese;  // the warning, UTF-8
    std::string english;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class Refusal : public testing::TestWithParam<RefusalCase> {};

void copy_fixture(const TempDir& folder, const char* name)
{
    std::string bytes;
    ASSERT_TRUE(read_file(std::string(FIXTURES_DIR "/") + name, bytes)) << name;
    folder.write(name, bytes);
}

TEST_P(Refusal, NamesItsCauseAndItsRoad)
{
    const RefusalCase& c = GetParam();
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    ASSERT_NO_FATAL_FAILURE(copy_fixture(folder, "counter_x86_64.elf"));
    ASSERT_NO_FATAL_FAILURE(copy_fixture(folder, "counter_sh4_little.elf"));
    // srec_cat's own output of a real program (the sample at 0x80301000),
    // with its defaults: S3 records, then an S5 record count.
    const std::string where = folder.root().string();
    // (Made by the host's srec_cat, whatever programs are under test.)
    ASSERT_EQ(std::system(("cd '" + where + "' && srec_cat sample.s -o srec_cat.s").c_str()), 0);
    // Its default output of a small binary image: S1 records.
    ASSERT_EQ(std::system(("cd '" + where + "' && srec_cat st.bin -binary -offset 0x1000 -o s1.s").c_str()), 0);
    // An ELF header whose class byte is 0, a library archive, an empty
    // startup module and one that is an ELF file (for the 68000, not SH).
    folder.write("class0.out", std::string("\x7F" "ELF", 4) + std::string(48, '\0'));
    folder.write("lib.a", "!<arch>\nhello.o/        0           0     0     644     4         `\nabcd");
    folder.write("empty.bin", "");
    folder.write("elf.bin", build_elf({.machine = 4}));

    const RunResult japanese = run_program(c.program, c.arguments, where);
    EXPECT_EQ(japanese.status, c.status);
    expect_warning(japanese, cp932(c.japanese));

    RunOptions options;
    options.working_directory = where;
    options.console_settings = {"LANG=en_US.UTF-8"};
    const RunResult english = run_program(c.program, c.arguments, options);
    EXPECT_EQ(english.status, c.status);
    EXPECT_TRUE(english.output.ends_with(as_written(c.refusal))) << english.output;
    expect_warning(english, c.english);
}

const std::string READS_JA = "loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。";
const std::string READS_EN = "loadconv reads big-endian SH executables (ELF32 or coff) and MIPS ecoff files";

INSTANTIATE_TEST_SUITE_P(
    Rows, Refusal,
    testing::Values(
        RefusalCase{"an x86-64 program", LOADCONV, {"counter_x86_64.elf", "out.s"},
                    "ERROR : 64-bit ELF is not supported", 3, "WARNING : x86-64のELF型ﾌｧｲﾙです。" + READS_JA,
                    "WARNING : this is an ELF file for x86-64; " + READS_EN},
        RefusalCase{"a little-endian SH program", LOADCONV, {"counter_sh4_little.elf", "out.s"},
                    "ERROR : little-endian ELF is not supported", 3,
                    "WARNING : SHのﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELF型ﾌｧｲﾙです。ｺﾝﾊﾟｲﾙは -mb、ﾘﾝｸは -EB を付けてﾋﾞｯｸｴﾝﾃﾞｨｱﾝにします。",
                    "WARNING : this is a little-endian ELF file for SH; build it big-endian: compile with -mb and link "
                    "with -EB"},
        RefusalCase{"S-records given to loadconv", LOADCONV, {"sample.s", "out.s"},
                    "        aout header magic number = 0x5330", 3,
                    "WARNING : Sﾚｺｰﾄﾞのﾌｧｲﾙです。Sﾚｺｰﾄﾞはflashpackが読みます(ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑとして)。",
                    "WARNING : this is an S-record file; flashpack reads these (as its user program)"},
        RefusalCase{"srec_cat's default output", FLASHPACK, {"st.bin", "srec_cat.s", "0", "r.mot"},
                    "ERROR : S-record load failed (S5 records are not supported)\n", 3,
                    "WARNING : S5ﾚｺｰﾄﾞはﾚｺｰﾄﾞ数です。出力しないでください(srec_cat -disable=data-count)。",
                    "WARNING : an S5 record is a record count; leave it out (srec_cat -disable=data-count)"},
        RefusalCase{"an ELF program given to flashpack", FLASHPACK, {"st.bin", "counter_x86_64.elf", "0", "r.mot"},
                    "ERROR : S-record load failed (unexpected EOF)\n", 3,
                    "WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ counter_x86_64.elf は実行型かﾊﾞｲﾅﾘのﾌｧｲﾙです。先にloadconvでSﾚｺｰﾄﾞに変換します。",
                    "WARNING : user program counter_x86_64.elf is an executable or binary file; convert it with "
                    "loadconv first"},
        RefusalCase{"a file without records given to flashpack", FLASHPACK, {"st.bin", "nodigits.txt", "0", "r.mot"},
                    "ERROR : S-record load failed (unexpected EOF)\n", 3,
                    "WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ nodigits.txt にはSﾚｺｰﾄﾞがありません。",
                    "WARNING : user program nodigits.txt holds no S-record"},
        RefusalCase{"an ELF header with a class byte of 0", LOADCONV, {"class0.out", "out.s"},
                    "ERROR : ELF Invalid class", 3,
                    "WARNING : ELFﾍｯﾀﾞのｸﾗｽかﾃﾞｰﾀ形式のﾊﾞｲﾄが0で、ﾌｧｲﾙが壊れています。",
                    "WARNING : the ELF header's class or data encoding byte is 0: the file is damaged"},
        RefusalCase{"a library archive given to loadconv", LOADCONV, {"lib.a", "out.s"},
                    "        aout header magic number = 0x213C", 3,
                    "WARNING : ﾗｲﾌﾞﾗﾘ(ｱｰｶｲﾌﾞ、.a)のﾌｧｲﾙです。先にﾌﾟﾛｸﾞﾗﾑをﾘﾝｸして、その実行型ﾌｧｲﾙを変換します。",
                    "WARNING : this is a library archive (.a); link the program first and convert its executable"},
        RefusalCase{"a C source given to loadconv", LOADCONV, {"nodigits.txt", "out.s"},
                    "        aout header magic number = 0x696E", 3, "WARNING : ﾃｷｽﾄ･ﾌｧｲﾙです。" + READS_JA,
                    "WARNING : this is a text file; " + READS_EN},
        RefusalCase{"srec_cat's S1 records", FLASHPACK, {"st.bin", "s1.s", "0", "r.mot"},
                    "ERROR : S-record load failed (S1 records are not supported)\n", 3,
                    "WARNING : flashpackはS1ﾚｺｰﾄﾞを読みません。S3とS7のﾚｺｰﾄﾞで書きます(objcopy --srec-forceS3、"
                    "srec_cat -address-length=4)。",
                    "WARNING : flashpack does not read S1 records; write S3 and S7 records (objcopy --srec-forceS3, "
                    "srec_cat -address-length=4)"},
        RefusalCase{"an empty startup module", FLASHPACK, {"empty.bin", "sample.s", "0", "r.mot"},
                    "            Last address : 000004BF, size=1216(000004C0)\n", 0,
                    "WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ empty.bin は空です。ROMは1024ﾊﾞｲﾄの0xFFで始まります。",
                    "WARNING : startup module empty.bin is empty; the ROM starts with 1024 bytes of 0xFF"},
        RefusalCase{"an ELF file as the startup module", FLASHPACK, {"elf.bin", "sample.s", "0", "r.mot"},
                    "            Last address : 000004BF, size=1216(000004C0)\n", 0,
                    "WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ elf.bin はELF型ﾌｧｲﾙです。その中身の生のﾊﾞｲﾄを渡します(objcopy -O binary)。",
                    "WARNING : startup module elf.bin is an ELF file; give its raw bytes (objcopy -O binary)"},
        RefusalCase{"-u.s taken as the user program's name", FLASHPACK, {"st.bin", "-u.s", "0", "r.mot"},
                    "ERROR : file -u.s not found\n", 2,
                    "WARNING : 引数 -u.s をﾌｧｲﾙ名とします。flashpackのｵﾌﾟｼｮﾝは --help、--version と /3 だけです。",
                    "WARNING : the argument -u.s is taken as a file name; flashpack's only options are --help, "
                    "--version and /3"},
        RefusalCase{"-o taken as the S-record file's name", LOADCONV, {"sample.out", "-o", "o.s"},
                    "0x803010B0-0x803010BF  0x00000010[bytes]\n", 0,
                    "WARNING : 引数 -o をﾌｧｲﾙ名とします。loadconvのｵﾌﾟｼｮﾝは --help と --version だけです。",
                    "WARNING : the argument -o is taken as a file name; loadconv's only options are --help and "
                    "--version"}),
    RowName());

}  // namespace

namespace {

// No line of the text that holds both an error and a warning, and no empty
// line: what a user reads where both streams reach one place.
void expect_lines_apart(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        EXPECT_FALSE(line.empty() || line == "\r") << "an empty line in:\n" << text;
        EXPECT_FALSE(line.find("ERROR : ") != std::string::npos && line.find("WARNING : ") != std::string::npos)
            << line;
        start = end + 1;
    }
}

}  // namespace

// loadconv's refusal of an ELF file for MIPS ends without a line break; its
// warning, on standard error, starts a line of its own wherever both
// streams go to one file or one terminal.
TEST(WarningLine, StandsApartFromAnOpenErrorLine)
{
    if (programs_run_under_wine()) GTEST_SKIP() << "runs the programs built here through the shell";
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    const std::string where = folder.root().string();
    // The MIPS refusal is printed as a text, the short file's as a format.
    for (const char* input : {"mips.out", "short.out"}) {
        for (const char* settings : {"LANG=en_US.UTF-8", "LANG=ja_JP.UTF-8", "ROMKIT_CHARSET=CP932"}) {
            SCOPED_TRACE(std::string(input) + " " + settings);
            // (Under its launcher, where the program is built for another host.)
            std::string program;
            for (const std::string& word : program_launcher()) program += "'" + word + "' ";
            program += "'" + std::string(LOADCONV) + "'";
            const std::string command = "cd '" + where + "' && env -u LC_ALL -u LC_MESSAGES -u LANG -u ROMKIT_CHARSET " +
                                        settings + " " + program + " " + input + " m.s >log 2>&1";
            EXPECT_EQ(std::system(command.c_str()) >> 8, 2);
            const std::string log = folder.read("log");
            EXPECT_NE(log.find("WARNING : "), std::string::npos) << log;
            expect_lines_apart(log);
        }
    }

    const TerminalRun shown = run_on_terminal(LOADCONV, {"mips.out", "m.s"}, {"LANG=en_US.UTF-8"}, where);
    EXPECT_EQ(shown.status, 2);
    EXPECT_EQ(shown_text(shown.screen),
              "ERROR : not an ELF file for SH\nWARNING : this is an ELF file for MIPS; for the VR4300 give the program "
              "as ECOFF or as objcopy's S-records (loadconv's manual: \"VR4300 PROGRAMS FROM GCC\")\n");
    expect_lines_apart(shown_text(shown.screen));
}

// Where standard output and standard error go to different places, each
// holds what it held before: the error without a line break in the file,
// the warning alone on standard error.
TEST(WarningLine, ChangesNothingWhereTheStreamsGoApart)
{
    TempDir folder;
    ASSERT_NO_FATAL_FAILURE(prepare(folder));
    RunOptions options;
    options.working_directory = folder.root().string();
    options.output_file = folder.path("out.txt");
    const RunResult run = run_program(LOADCONV, {"mips.out", "m.s"}, options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(folder.read("out.txt"), cp932("ERROR : SHのELF型ﾌｧｲﾙではありません。"));
    expect_warning(run, cp932("WARNING : MIPSのELF型ﾌｧｲﾙです。VR4300にはECOFF型ﾌｧｲﾙか、objcopyで作ったSﾚｺｰﾄﾞを使います"
                              "(loadconvのﾏﾆｭｱﾙ \"VR4300 PROGRAMS FROM GCC\")。"));
}
