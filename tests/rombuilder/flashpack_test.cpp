// flashpack run end to end on small fixtures: the exact console bytes, the
// exit status and every output file byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cp932.h"
#include "differences.h"
#include "flashpack_expected.h"
#include "refused_output.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

namespace {

// ---- Console lines, as UTF-8 ------------------------------------------------

// The usage text, which only the argument rows here expect; flashpack's
// other lines are in flashpack_expected.h, shared with the fault tables.
const std::string USAGE =
    "  形式 : flashpack <ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ> <ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ>\n"
    "             <出力ｱﾄﾞﾚｽ> <出力ﾌｧｲﾙ0> [<出力ﾌｧｲﾙ1> | /3]\n"
    "    ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ : 疑似ROM化用ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ(bin型ﾌｧｲﾙ)。\n"
    "    ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : Ferrix-Tavro版が出力したSﾚｺｰﾄﾞのｵﾌﾞｼﾞｪｸﾄﾌｧｲﾙ。\n"
    "    出力ｱﾄﾞﾚｽ : 出力ﾌｧｲﾙの開始ｱﾄﾞﾚｽ(16進数で指定)。\n"
    "    出力ﾌｧｲﾙ0 : ROM書込み用Sﾚｺｰﾄﾞの出力ﾌｧｲﾙ。\n"
    "    出力ﾌｧｲﾙ1 : この出力ﾌｧｲﾙ1が指定された場合、出力ﾌｧｲﾙ0に偶数ｱﾄﾞﾚｽ、\n"
    "                出力ﾌｧｲﾙ1に奇数ｱﾄﾞﾚｽのｵﾌﾞｼﾞｪｸﾄが出力されます。\n"
    "    /3        : この/3ｵﾌﾟｼｮﾝを指定するとSH-3の256Kbit ROM一個使用時の\n"
    "                ROMｲﾒｰｼﾞを出力します。\n";

// ---- Fixtures ------------------------------------------------------------------

const Bytes FF_1K = Bytes(1024, '\xFF');

// A ROM-writer file: its S0 text (after the last ':' or '\'), the stretches
// of bytes at their ROM addresses, and the S7 record at the output address.
std::string rom_file(const std::string& name, std::uint32_t out, const std::vector<Stretch>& stretches)
{
    // The S0 text is the part of the name after its last ':' or backslash, so "c:rom\\even.mot"
    // gives "even.mot" and "d:\\rom\\odd.mot" gives "odd.mot". With neither character,
    // find_last_of returns npos and npos + 1 wraps to 0, so the whole name is kept. A '/' is no
    // separator here, so a name from the root keeps all its slashes.
    return srecord_file(name.substr(name.find_last_of(":\\") + 1), stretches, out);
}

// ---- The table ------------------------------------------------------------

struct RunCase {
    // PrintTo below prints this in place of the whole row.
    std::string name;
    // Only entries 3 and 4, output files 0 and 1, are checked after the run. A row with a shorter
    // command line checks one or none of them.
    std::vector<std::string> args;  // run in a folder holding st.bin and u.s
    // Written as st.bin before each run and compared again afterwards, so no run may change it. It
    // may be empty, as in the empty-module row.
    Bytes startup;                  // st.bin
    // Written as u.s; rows build it from srec pieces or from raw text to reach each of the
    // reader's error paths.
    std::string user;               // u.s
    std::string output;             // expected console text, UTF-8
    // Expected exit status. In these tables 0 is a finished run, and 1 is a bad command line or
    // the usage text shown. 2 is an input that cannot be opened, and 3 is a reader, assembly or
    // output-file error.
    int status;
    // Output files expected, byte for byte; every other output name given
    // must not exist afterwards, unless it is a device or was there before.
    std::map<std::string, std::string> files = {};
    // A key that is also in files is checked against files. Otherwise the old bytes must still be
    // there after the run, as in the row where one existing file is named twice.
    std::map<std::string, std::string> existing = {};  // files made before the run
    // Passed to reason_to_skip; when that gives a reason, the row is skipped with it.
    HostOnly host_only = HostOnly::no;
    // Never compared by itself. The test checks standard error against with_no_s3_warning of the
    // expected console text and these bytes, and only when programs_run_under_wine() is false.
    std::string errors = {};  // expected standard error, code page 932 bytes
};

// GoogleTest finds this overload by argument-dependent lookup, since it sits in the same namespace
// as RunCase, so a failing row is shown by its name rather than as a dump of its bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

// The plain single-file command line: startup module, user program, output address 0 and output
// file 0. Rows that need other arguments build them with args_with.
const std::vector<std::string> ARGS = {"st.bin", "u.s", "0", "r0.s"};

// A program of 16 bytes at a base address, and what a run of it prints up
// to the output.
std::string program16(std::uint32_t base) { return srec(3, base, counting_bytes(16)) + srec(7, base); }
// span is what the final line reports, one past the last ROM offset written. It is 0x400 for the
// 1024-byte startup region alone and 0x410 once 16 program bytes follow it.
std::string single_ok(std::uint32_t out, std::uint32_t span) { return rom_start(out) + final_line(out, span); }

// An S3 record of the 32 bytes 00 01 ... 1F with one of its data digits
// replaced.
std::string s3_of_32_with(std::size_t data_digit, char c)
{
    // Index 12 is the first data digit, because "S3" takes 2 characters, the byte count 2 and the
    // address 8. For 32 bytes the data digits run from 0 to 63, so digit 15 closes the first
    // sixteen and digit 48 opens the last sixteen. Digit 15 lands at index 27.
    std::string record = srec(3, VR_BASE, counting_bytes(32));
    // The checksum is not computed again. The characters the rows put here, 'G' and ':', are no
    // hex digits, and those rows expect the reader's non-hex error.
    record[12 + data_digit] = c;
    return record;
}

// An empty fixture: each RunCase row is one instance, supplied by the two INSTANTIATE_TEST_SUITE_P
// calls below.
class Flashpack : public testing::TestWithParam<RunCase> {};

TEST_P(Flashpack, PrintsWritesAndEndsAsExpected)
{
    const RunCase& c = GetParam();
    // Rows that need a host feature, such as drive-letter names, a full device or paths from the
    // root, are skipped when reason_to_skip returns a reason.
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    // A fresh folder for each row, so no row sees another row's outputs.
    TempDir dir;
    dir.write("st.bin", c.startup);
    dir.write("u.s", c.user);
    // Old outputs are written after the inputs and before the run, so a row can check that an old
    // file is emptied or left alone.
    for (const auto& [name, bytes] : c.existing) dir.write(name, bytes);

    // The folder is the working folder, so every relative name in args resolves inside it.
    RunResult result = run_program(FLASHPACK, c.args, dir.root().string());

    EXPECT_PRED_FORMAT2(same_console_text, c.output, result.output);
    // A status mismatch is reported apart from the text, so a row with the right messages but the
    // wrong exit code still fails.
    EXPECT_EQ(result.status, c.status);
    // Standard error is checked only outside Wine. The expected bytes come from with_no_s3_warning
    // applied to the expected console text and the row's code page 932 lines.
    if (!programs_run_under_wine()) {
        EXPECT_PRED_FORMAT2(same_console_bytes, with_no_s3_warning(c.output, c.errors), result.errors);
    }
    // The inputs are never changed.
    EXPECT_PRED_FORMAT2(same_file_bytes, c.startup, dir.read("st.bin"));
    EXPECT_PRED_FORMAT2(same_file_bytes, c.user, dir.read("u.s"));
    // The size bound keeps short command lines, such as "--help" with one entry, from indexing
    // past the end. The bound of 5 ignores a sixth entry such as the "x" of the six-argument row.
    for (std::size_t i = 3; i < c.args.size() && i < 5; ++i) {
        const std::string& name = c.args[i];
        // Options, the empty name and lower-case "nul" name no file to check. A name from the root
        // such as /dev/full starts with '/' and is skipped too. "NUL" is not skipped, so the
        // null-device row also requires that no file called NUL appear in the folder.
        if (name.empty() || name[0] == '/' || name == "nul") continue;
        // An expected output comes first. Failing that, a file made before the run must keep its
        // bytes. Failing that, the name must not exist, unless it is one of the inputs, which were
        // checked above.
        if (c.files.count(name) != 0) {
            EXPECT_PRED_FORMAT2(same_file_bytes, c.files.at(name), dir.read(name)) << name;
        } else if (c.existing.count(name) != 0) {
            EXPECT_PRED_FORMAT2(same_file_bytes, c.existing.at(name), dir.read(name)) << name;
        } else if (name != "st.bin" && name != "u.s") {
            EXPECT_FALSE(dir.exists(name)) << name;
        }
    }
}

// The tables are built by functions and handed over with ValuesIn: as
// arguments of testing::Values, their rows made one template instance of
// dozens of parameters and one huge initialiser, which took the compiler
// longer than any other test file.

// The command line, the startup module, the reader's report and every rule of
// the assembly.
std::vector<RunCase> run_cases()
{
    // The rows pin the order of the checks: a bad option is reported before a bad address, and a
    // bad address before an unopenable startup module. An address may have any number of leading
    // zeros but at most eight significant digits, and an empty address means 0. The rows also
    // reject S1 records, a zero or short byte count, a bad checksum, an address of all ones and
    // records going downward.
    return {
        RunCase{"three arguments", {"st.bin", "u.s", "0"}, STARTUP, END_VR, BANNER + USAGE, 1},
        RunCase{"six arguments", args_with({"r0.s", "r1.s", "x"}), STARTUP, END_VR, BANNER + USAGE, 1},
        RunCase{"option 3x", args_with({"r0.s", "/3x"}), STARTUP, END_VR, BANNER + OPTION_ERROR, 1, {}, {}, HostOnly::no,
                cp932("WARNING : ｵﾌﾟｼｮﾝ /3x はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。\n")},
        RunCase{"slash alone", args_with({"r0.s", "/"}), STARTUP, END_VR, BANNER + OPTION_ERROR, 1, {}, {}, HostOnly::no,
                cp932("WARNING : ｵﾌﾟｼｮﾝ / はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。\n")},
        RunCase{"two slashes", args_with({"r0.s", "//3"}), STARTUP, END_VR, BANNER + OPTION_ERROR, 1, {}, {}, HostOnly::no,
                cp932("WARNING : ｵﾌﾟｼｮﾝ //3 はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。\n")},
        RunCase{"help asked for", {"--help"}, STARTUP, END_VR, BANNER + USAGE, 0},
        RunCase{"help asked for as on Windows", {"/?"}, STARTUP, END_VR, BANNER + USAGE, 0},
        RunCase{"-h is no request for help", {"-h"}, STARTUP, END_VR, BANNER + USAGE, 1},
        RunCase{"version, without the banner", {"--version"}, STARTUP, END_VR,
                "flashpack (romkit) " ROMKIT_VERSION "\n", 0},
        RunCase{"bad option comes before a bad address", args_with({"r0.s", "/4"}, "zz"), STARTUP, END_VR,
                BANNER + OPTION_ERROR, 1, {}, {}, HostOnly::no, cp932("WARNING : ｵﾌﾟｼｮﾝ /4 はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。\n")},
        RunCase{"bad address comes before a missing startup module", {"none.bin", "u.s", "0x100", "r0.s"},
                STARTUP, END_VR, BANNER + ADDRESS_ERROR, 1, {}, {}, HostOnly::no,
                cp932("WARNING : 出力ｱﾄﾞﾚｽは 0x を付けずに16進数で書きます(0x8000 なら 8000)。\n")},
        RunCase{"nine significant digits", args_with({"r0.s"}, "100000000"), STARTUP, END_VR,
                BANNER + ADDRESS_ERROR, 1},
        RunCase{"byte above 0x7F in the address", args_with({"r0.s"}, "1\xB2"), STARTUP, END_VR,
                BANNER + ADDRESS_ERROR, 1},
        RunCase{"lower-case address, S7 before any S3", args_with({"r0.s"}, "ffff0000"), STARTUP, END_VR,
                PRE + NO_S3 + start_address(VR_BASE) + single_ok(0xFFFF0000, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0xFFFF0000, {{0xFFFF0000, STARTUP_REGION}})}}},
        RunCase{"leading zeros up to 0xFFFFFFFF; the addresses wrap", args_with({"r0.s"}, "000000000FFFFFFFF"),
                STARTUP, END_VR, PRE + NO_S3 + start_address(VR_BASE) + single_ok(0xFFFFFFFF, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0xFFFFFFFF, {{0xFFFFFFFF, STARTUP_REGION}})}}},
        RunCase{"empty address is 0", args_with({"r0.s"}, ""), STARTUP, END_VR,
                PRE + NO_S3 + start_address(VR_BASE) + single_ok(0, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION}})}}},
        RunCase{"fifth argument -3 names output file 1", args_with({"r0.s", "-3"}, "100"), STARTUP, END_VR,
                PRE + NO_S3 + start_address(VR_BASE) + even_start(0x100) + final_line(0x100, 0x200) +
                    odd_start(0x100) + final_line(0x100, 0x200),
                0,
                {{"r0.s", rom_file("r0.s", 0x100, {{0x100, every_second(STARTUP_REGION, 0)}})},
                 {"-3", rom_file("-3", 0x100, {{0x100, every_second(STARTUP_REGION, 1)}})}},
                {}, HostOnly::no, cp932("WARNING : 5番目の引数 -3 を出力ﾌｧｲﾙ1の名前とします。SH-3のｵﾌﾟｼｮﾝは /3 です。\n")},
        RunCase{"missing startup module", {"none.bin", "u.s", "0", "r0.s"}, STARTUP, END_VR,
                BANNER + missing("none.bin"), 2},
        RunCase{"startup module is a folder", {".", "u.s", "0", "r0.s"}, STARTUP, END_VR, BANNER + missing("."), 2},
        RunCase{"missing user program", {"st.bin", "none.s", "0", "r0.s"}, STARTUP, END_VR,
                PRE + missing("none.s"), 2},
        RunCase{"no S7 record", ARGS, STARTUP, srec(3, VR_BASE, "\x01"), PRE + VR4300 + reader_error("予期せぬEOF発生"),
                3},
        RunCase{"S1 record", ARGS, STARTUP, srec(0, 0, "x") + srec(1, 0x1000, "\x01") + END_VR,
                PRE + s0_line("x") + reader_error("S1のﾚｺｰﾄﾞはｻﾎﾟｰﾄしていません"), 3, {}, {}, HostOnly::no,
                cp932("WARNING : flashpackはS1ﾚｺｰﾄﾞを読みません。S3とS7のﾚｺｰﾄﾞで書きます(objcopy --srec-forceS3、srec_cat -address-length=4)。\n")},
        RunCase{"line end inside the data", ARGS, STARTUP, "S3098030100001\r\n02030405E1\r\n" + END_VR,
                PRE + VR4300 + reader_error("予期せぬEOL発生"), 3},
        RunCase{"blank inside the address", ARGS, STARTUP, "S309803010 00", PRE + reader_error("ﾚｺｰﾄﾞ中に16進数以外の文字あり"),
                3},
        RunCase{"0x1A before the S7 record", ARGS, STARTUP, srec(3, VR_BASE, "\x01") + "\x1A" + END_VR,
                PRE + VR4300 + reader_error("予期せぬEOF発生"), 3},
        // The reader takes the digits at hand in its block many at once, the
        // rest one at a time: rows for both.
        RunCase{"S3 byte count 00 with its digits across a block boundary", ARGS, STARTUP,
                across_first_block(srec(3, VR_BASE, "", 0) + END_VR, 3), PRE + UNDERFLOW + adr(VR_BASE), 3},
        RunCase{"S7 byte count 00 in a record cut short", ARGS, STARTUP, srec(3, VR_BASE, "\x01") + "S7008030",
                PRE + VR4300 + EARLY_END, 3},
        RunCase{"S1 record with byte count 00", ARGS, STARTUP, "S1000000FF\r\n" + END_VR,
                PRE + reader_error("S1のﾚｺｰﾄﾞはｻﾎﾟｰﾄしていません"), 3, {}, {}, HostOnly::no, cp932("WARNING : flashpackはS1ﾚｺｰﾄﾞを読みません。S3とS7のﾚｺｰﾄﾞで書きます(objcopy --srec-forceS3、srec_cat -address-length=4)。\n")},
        RunCase{"G as the last of a long record's first sixteen data digits", ARGS, STARTUP,
                s3_of_32_with(15, 'G') + END_VR, PRE + VR4300 + reader_error("ﾚｺｰﾄﾞ中に16進数以外の文字あり"), 3},
        RunCase{"colon as the first of a long record's last sixteen data digits", ARGS, STARTUP,
                s3_of_32_with(48, ':') + END_VR, PRE + VR4300 + reader_error("ﾚｺｰﾄﾞ中に16進数以外の文字あり"), 3},
        RunCase{"long records in lower case, one with its data across a block boundary", ARGS, STARTUP,
                across_first_block(in_lower_case(s3_records(VR_BASE, counting_bytes(64))) + END_VR, 2 + 10 + 22),
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 63) + start_address(VR_BASE) + single_ok(0, 0x440), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(64)}})}}},
        RunCase{"S3 byte count 4", ARGS, STARTUP, srec(3, VR_BASE, "", 4) + END_VR, PRE + UNDERFLOW + adr(VR_BASE),
                3},
        RunCase{"S0 byte count 2", ARGS, STARTUP, srec(0, 0x1234, "", 2) + END_VR, PRE + UNDERFLOW + adr(0x1234), 3},
        RunCase{"S7 byte count 4", ARGS, STARTUP, srec(7, VR_BASE, "", 4), PRE + UNDERFLOW + adr(VR_BASE), 3},
        RunCase{"S3 at 0xFFFFFFFF", ARGS, STARTUP, srec(3, 0xFFFFFFFF, "\x01") + END_VR, PRE + ALL_ONES, 3},
        RunCase{"S7 at 0xFFFFFFFF", ARGS, STARTUP, srec(3, VR_BASE, "\x01") + srec(7, 0xFFFFFFFF),
                PRE + VR4300 + ALL_ONES, 3},
        RunCase{"S0 checksum", ARGS, STARTUP, srec(0, 0, "ab", AUTO, 0x12) + END_VR,
                PRE + "ERROR : S0ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", 3},
        // One valid header text in 256 has the checksum byte 00.
        RunCase{"S0 checksum byte 00", ARGS, STARTUP, srec(0, 0, "}}") + END_VR,
                PRE + s0_line("}}") + NO_S3 + start_address(VR_BASE) + single_ok(0, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION}})}}},
        RunCase{"S3 checksum", ARGS, STARTUP, srec(3, VR_BASE, "\x01\x02", AUTO, 0x12) + END_VR,
                PRE + VR4300 + "ERROR : S3ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n" + adr(VR_BASE), 3},
        RunCase{"S7 byte count 6", ARGS, STARTUP, srec(3, VR_BASE, "\x01") + srec(7, VR_BASE, "", 6),
                PRE + VR4300 + "ERROR : S7ﾚｺｰﾄﾞのﾊﾞｲﾄ･ｶｳﾝﾄが正しくありません。\n" + adr(VR_BASE), 3},
        RunCase{"S7 checksum", ARGS, STARTUP, srec(3, VR_BASE, "\x01") + srec(7, VR_BASE, "", AUTO, 0x12),
                PRE + VR4300 + "ERROR : S7ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", 3},
        RunCase{"option 3 with a VR4300 program", args_with({"r0.s", "/3"}), STARTUP, program16(VR_BASE),
                PRE + VR4300 + ONLY_SH3, 3},
        RunCase{"SH-4 program", ARGS, STARTUP, program16(SH4_BASE),
                PRE + SH4 + summary(SH4_BASE, SH4_BASE + 15) + start_address(SH4_BASE) + single_ok(0, 0x410), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(16)}})}}},
        RunCase{"program at 0x1000", ARGS, STARTUP, program16(0x1000),
                PRE + other_cpu("1000") + summary(0x1000, 0x100F) + start_address(0x1000) + single_ok(0, 0x410), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(16)}})}}},
        RunCase{"second S3 record below the first", ARGS, STARTUP,
                srec(3, VR_BASE + 0x10, "\x01") + srec(3, VR_BASE, "\x01") + END_VR,
                PRE + other_cpu("80301010") + NOT_FIRST + adr(VR_BASE), 3},
        RunCase{"last byte at image offset 0xFFFFF", ARGS, STARTUP,
                srec(3, VR_BASE, "\x01") + srec(3, VR_BASE + 0xFFBE0, counting_bytes(32)) + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 0xFFBFF) + start_address(VR_BASE) + single_ok(0, 0x100000), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + "\x01"}, {0xFFFE0, counting_bytes(32)}})}}},
        RunCase{"one byte beyond image offset 0xFFFFF", ARGS, STARTUP,
                srec(3, VR_BASE, "\x01") + srec(3, VR_BASE + 0xFFBE0, counting_bytes(33)) + END_VR,
                PRE + VR4300 + TOO_LARGE + adr(VR_BASE + 0xFFBE0), 3},
        RunCase{"record end at 0x100000000 past the load base", ARGS, STARTUP,
                srec(3, 0x10, "\x01") + srec(3, 0xFFFFFFF0, counting_bytes(32)) + END_VR,
                PRE + other_cpu("10") + TOO_LARGE + adr(0xFFFFFFF0), 3},
        RunCase{"option 3: one byte beyond image offset 0x7FFF", args_with({"r0.s", "/3"}), STARTUP,
                srec(3, SH3_BASE, "\x01") + srec(3, SH3_BASE + 0x7BE0, counting_bytes(33)) + srec(7, SH3_BASE),
                PRE + SH3 + OVER_32K + adr(SH3_BASE + 0x7BE0), 3},
        RunCase{"S0 record of 100 bytes shows 79", ARGS, STARTUP,
                srec(0, 0, std::string(79, 'a') + std::string(21, 'b')) + END_VR,
                PRE + s0_line(std::string(79, 'a')) + NO_S3 + start_address(VR_BASE) + single_ok(0, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION}})}}},
        RunCase{"empty S0 record, and nothing after S7 is read", ARGS, STARTUP,
                srec(0, 0, "") + program16(VR_BASE) + "S1 garbage S3zz\r\n" + srec(3, VR_BASE, "\x55"),
                PRE + s0_line("") + VR4300 + summary(VR_BASE, VR_BASE + 15) + start_address(VR_BASE) +
                    single_ok(0, 0x410),
                0, {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(16)}})}}}};
}

// RowName is the name generator, so each test is named from its row.
INSTANTIATE_TEST_SUITE_P(Runs, Flashpack, testing::ValuesIn(run_cases()), RowName());

// Two output files: the even-offset bytes go to r0.s and the odd ones to r1.s.
const std::vector<std::string> PAIR = args_with({"r0.s", "r1.s"});

// A user program whose runs of bytes and gaps between them have lengths that
// keep changing, so that runs begin and end at every bit of the map's bytes
// and words; its last run ends with the image. The expected files follow the
// marks byte by byte: every run of marked offsets that a file takes (all of
// them, or every second) is one stretch, cut into records of 32.
RunCase runs_at_every_alignment(bool pair)
{
    // 1 MiB, the largest image the default layouts accept: the run_cases rows allow image offset
    // 0xFFFFF and refuse 0x100000.
    constexpr std::uint32_t IMAGE_SIZE = 0x100000;
    // Unmarked bytes stay zero here but never reach a file, since file_of reads only marked
    // offsets.
    Bytes image(IMAGE_SIZE, '\0');
    std::vector<bool> marked(IMAGE_SIZE, false);
    auto place = [&](std::uint32_t offset, const Bytes& bytes) {
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            image[offset + k] = bytes[k];
            marked[offset + k] = true;
        }
    };
    // STARTUP_REGION fills offsets 0 to 0x3FF. Image offset 0x400 holds the first byte of a
    // program at VR_BASE, so a program address is VR_BASE + offset - 0x400.
    place(0, STARTUP_REGION);
    std::string user;
    std::uint32_t offset = 0x400;
    // Run lengths are 1 + (i*7 mod 70): 1, 8, 15 and so on up to 64, then 2 at i = 10. Gaps are 1
    // + (i*5 mod 11): 1, 6, 11, 5, 10 and so on. The loop stops once offset reaches 0x2000, so the
    // last run may end a little beyond it.
    for (unsigned i = 0; offset < 0x2000; ++i) {
        const Bytes bytes = counting_bytes(1 + i * 7 % 70, i);
        place(offset, bytes);
        user += s3_records(VR_BASE + offset - 0x400, bytes);
        offset += static_cast<std::uint32_t>(bytes.size()) + 1 + i * 5 % 11;
    }
    // These 37 bytes end at offset 0xFFFFF, the last one the image holds, so each file of a pair
    // has marked bytes up to its own last address.
    const Bytes last = counting_bytes(37, 200);
    place(IMAGE_SIZE - 37, last);
    user += s3_records(VR_BASE + IMAGE_SIZE - 37 - 0x400, last) + END_VR;

    // The stretches of one file, and the span that its final line shows.
    auto file_of = [&](const std::string& name, std::uint32_t stride, std::uint32_t phase) {
        std::vector<Stretch> stretches;
        std::uint32_t previous = 0;
        for (std::uint32_t at = phase; at < IMAGE_SIZE; at += stride) {
            if (!marked[at]) continue;
            // A stretch starts at the first marked offset and wherever the previous marked offset
            // is not exactly one stride back. Its address is the offset divided by the stride, so
            // offset 0x403 in the odd file becomes address 0x201.
            if (stretches.empty() || previous + stride != at) stretches.push_back({at / stride, {}});
            stretches.back().bytes += image[at];
            previous = at;
        }
        // The span is one past the last marked address. It is 0xFFFFF + 1 = 0x100000 for one file
        // and 0x7FFFF + 1 = 0x80000 for each file of a pair.
        return std::make_pair(rom_file(name, 0, stretches), previous / stride + 1);
    };
    // The summary ends at VR_BASE + 0xFFBFF, the address of image offset 0xFFFFF.
    const std::string head = PRE + VR4300 + summary(VR_BASE, VR_BASE + IMAGE_SIZE - 0x401) + start_address(VR_BASE);
    if (!pair) {
        const auto [file, span] = file_of("r0.s", 1, 0);
        return RunCase{"runs and gaps at every alignment, the last byte of the image included", ARGS, STARTUP, user,
                       head + single_ok(0, span), 0, {{"r0.s", file}}};
    }
    const auto [even, even_span] = file_of("r0.s", 2, 0);
    const auto [odd, odd_span] = file_of("r1.s", 2, 1);
    return RunCase{"pair: runs and gaps at every alignment, the last bytes of the image included", PAIR, STARTUP, user,
                   head + even_start(0) + final_line(0, even_span) + odd_start(0) + final_line(0, odd_span), 0,
                   {{"r0.s", even}, {"r1.s", odd}}};
}

// The three layouts, the image's contents, and the output files' failures.
std::vector<RunCase> layout_cases()
{
    // In a single file each marked byte sits at the output address plus its offset, and in a pair
    // the offsets are halved. ROM addresses wrap, so with output address FFFFF000 image offset
    // 0x1000 is written at 0. An empty startup module still gives 1024 bytes of 0xFF, 32 records
    // of 32 bytes. A module of 1500 bytes is cut to 1024. Output names that meet an input or each
    // other are refused.
    return {
        RunCase{"empty startup module: 32 records of FF", args_with({"r0.s"}, "1000"), "", END_VR,
                BANNER + "## ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙのｻｲｽﾞ : 0(0x)ﾊﾞｲﾄ\n" + ALL_EMPTY + single_ok(0x1000, 0x400), 0,
                {{"r0.s", rom_file("r0.s", 0x1000, {{0x1000, FF_1K}})}}, {}, HostOnly::no,
                cp932("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ st.bin は空です。ROMは1024ﾊﾞｲﾄの0xFFで始まります。\n")},
        RunCase{"1500-byte startup module in pair mode: 16 records a file", PAIR, counting_bytes(1500), END_VR,
                BANNER + startup_size(1024) + ALL_EMPTY + even_start(0) +
                    final_line(0, 0x200) + odd_start(0) + final_line(0, 0x200),
                0,
                {{"r0.s", rom_file("r0.s", 0, {{0, every_second(counting_bytes(1024), 0)}})},
                 {"r1.s", rom_file("r1.s", 0, {{0, every_second(counting_bytes(1024), 1)}})}},
                {}, HostOnly::no,
                cp932("WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ st.bin は1500ﾊﾞｲﾄあり、先頭の1024ﾊﾞｲﾄだけを使います。\n")},
        RunCase{"option 3 with the last byte at image offset 0x7FFF: 1024 records", args_with({"r0.s", "/3"}, "1000"),
                STARTUP, srec(3, SH3_BASE, "\x01") + srec(3, SH3_BASE + 0x7BE0, counting_bytes(32)) + srec(7, SH3_BASE),
                PRE + SH3 + summary(SH3_BASE, SH3_BASE + 0x7BFF) + start_address(SH3_BASE) + SH3_LAYOUT +
                    single_ok(0x1000, 0x8000),
                0,
                {{"r0.s", [] {
                      // The /3 image: 0x400 startup bytes, one program byte at 0x400, then 0x7BDF
                      // bytes of 0xFF up to 0x7FE0, then 32 bytes up to 0x7FFF, 0x8000 bytes in
                      // all. Unlike the other layouts, the gap is written out, as 0xFF.
                      Bytes image = STARTUP_REGION + "\x01" + Bytes(0x7BDF, '\xFF') + counting_bytes(32);
                      // The /3 file is one stretch at the output address 0x1000: every even-offset
                      // byte, then every odd-offset byte.
                      return rom_file("r0.s", 0x1000, {{0x1000, every_second(image, 0) + every_second(image, 1)}});
                  }()}}},
        RunCase{"33 bytes after the startup region", ARGS, STARTUP, srec(3, VR_BASE, counting_bytes(33)) + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 32) + start_address(VR_BASE) + single_ok(0, 0x421), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(33)}})}}},
        RunCase{"one unmarked byte ends a record", ARGS, STARTUP,
                srec(3, VR_BASE, counting_bytes(10)) + srec(3, VR_BASE + 11, counting_bytes(5, 100)) + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 15) + start_address(VR_BASE) + single_ok(0, 0x410), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + counting_bytes(10)}, {0x40B, counting_bytes(5, 100)}})}}},
        runs_at_every_alignment(false),
        runs_at_every_alignment(true),
        RunCase{"pair: each file follows its own bytes' marks", PAIR, STARTUP,
                srec(3, VR_BASE, "\x11") + srec(3, VR_BASE + 3, "\x22") + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 3) + start_address(VR_BASE) + even_start(0) +
                    final_line(0, 0x201) + odd_start(0) + final_line(0, 0x202),
                0,
                {{"r0.s", rom_file("r0.s", 0, {{0, every_second(STARTUP_REGION, 0) + "\x11"}})},
                 {"r1.s", rom_file("r1.s", 0, {{0, every_second(STARTUP_REGION, 1)}, {0x201, "\x22"}})}}},
        RunCase{"later record replaces earlier bytes; an old output is emptied", ARGS, STARTUP,
                srec(3, VR_BASE, "\x01\x02\x03\x04") + srec(3, VR_BASE + 1, "\xAA\xBB") + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 3) + start_address(VR_BASE) + single_ok(0, 0x404), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, STARTUP_REGION + "\x01\xAA\xBB\x04"}})}},
                {{"r0.s", std::string(5000, 'x')}}},
        RunCase{"names with a drive and backslashes", args_with({"c:rom\\even.mot", "d:\\rom\\odd.mot"}), STARTUP,
                END_VR,
                PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + final_line(0, 0x200), 0,
                {{"c:rom\\even.mot", rom_file("even.mot", 0, {{0, every_second(STARTUP_REGION, 0)}})},
                 {"d:\\rom\\odd.mot", rom_file("odd.mot", 0, {{0, every_second(STARTUP_REGION, 1)}})}},
                {},
                HostOnly::file_names},
        RunCase{"ROM addresses wrap past 0xFFFFFFFF", args_with({"r0.s"}, "FFFFF000"), STARTUP,
                srec(3, VR_BASE, "\x01") + srec(3, VR_BASE + 0xC00, counting_bytes(16)) + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 0xC0F) + start_address(VR_BASE) +
                    single_ok(0xFFFFF000, 0x1010),
                0,
                {{"r0.s", rom_file("r0.s", 0xFFFFF000, {{0xFFFFF000, STARTUP_REGION + "\x01"}, {0, counting_bytes(16)}})}}},
        RunCase{"output file 1 cannot be opened after file 0 is complete", args_with({"r0.s", "none/r1.s"}), STARTUP,
                END_VR,
                PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + cannot_write("none/r1.s"), 3,
                {{"r0.s", rom_file("r0.s", 0, {{0, every_second(STARTUP_REGION, 0)}})}}},
        RunCase{"full disk found when the file is closed", args_with({"/dev/full"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + rom_start(0) + WRITE_ERROR, 3, {}, {}, HostOnly::full_device},
        RunCase{"full disk found while the records are written", args_with({"/dev/full"}), STARTUP,
                s3_records(VR_BASE, counting_bytes(0x40000)) + END_VR,
                PRE + VR4300 + summary(VR_BASE, VR_BASE + 0x3FFFF) + start_address(VR_BASE) + rom_start(0) +
                    WRITE_ERROR,
                3},
        RunCase{"output file 0 is the user program", args_with({"u.s"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + rom_start(0) + cannot_write("u.s"), 3, {}, {}, HostOnly::no,
                names_input("u.s", "u.s")},
        RunCase{"output file 0 is the startup module by another path", args_with({"./st.bin"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + rom_start(0) + cannot_write("./st.bin"), 3, {{"./st.bin", STARTUP}}, {},
                HostOnly::no, names_input("./st.bin", "st.bin")},
        RunCase{"pair outputs are one existing file", args_with({"old.s", "./old.s"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + even_start(0) + cannot_write("old.s"), 3, {{"./old.s", "old"}}, {{"old.s", "old"}},
                HostOnly::no, names_other_output("old.s", "./old.s")},
        RunCase{"pair outputs name one new file", args_with({"r.s", "./r.s"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + even_start(0) + cannot_write("r.s"), 3, {}, {}, HostOnly::no,
                names_other_output("r.s", "./r.s")},
        RunCase{"the null device twice", args_with({"nul", "NUL"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + final_line(0, 0x200), 0},
        RunCase{"output file 1 named from the root", args_with({"r0.s", "/dev/null"}), STARTUP, END_VR,
                PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + final_line(0, 0x200), 0,
                {{"r0.s", rom_file("r0.s", 0, {{0, every_second(STARTUP_REGION, 0)}})}}, {}, HostOnly::root_paths}};
}

// The same fixture and test body as Runs; only the rows differ.
INSTANTIATE_TEST_SUITE_P(Layouts, Flashpack, testing::ValuesIn(layout_cases()), RowName());

// A Makefile's absolute output paths make a pair: output file 1 named from the
// root is written, its S0 text the whole name ('/' is no separator there).
TEST(FifthArgument, APathFromTheRootIsOutputFile1)
{
    // Runs only on a host where a path from the root can serve as an output name.
    if (const char* reason = reason_to_skip(HostOnly::root_paths)) GTEST_SKIP() << reason;
    TempDir dir;
    dir.write("st.bin", STARTUP);
    dir.write("u.s", END_VR);
    // The folder must exist before the run, or output file 1 could not be opened.
    std::filesystem::create_directory(dir.path("rom"));
    // This path starts with '/', like an option, and is passed as the fifth argument.
    const std::string odd = dir.path("rom/odd.s");

    // The command line is the usual pair form, with r0.s relative and the odd file named from the
    // root.
    const RunResult result = run_program(FLASHPACK, args_with({"r0.s", odd}), dir.root().string());

    EXPECT_PRED_FORMAT2(same_console_text,
                        PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + final_line(0, 0x200),
                        result.output);
    EXPECT_EQ(result.status, 0);
    // rom_file keeps the whole path as the S0 text, since the path holds no ':' or backslash.
    EXPECT_PRED_FORMAT2(same_file_bytes, rom_file(odd, 0, {{0, every_second(STARTUP_REGION, 1)}}), dir.read("rom/odd.s"));
    // Output file 0 is a relative name and holds the even bytes as in any pair run.
    EXPECT_PRED_FORMAT2(same_file_bytes, rom_file("r0.s", 0, {{0, every_second(STARTUP_REGION, 0)}}), dir.read("r0.s"));
}

}  // namespace
