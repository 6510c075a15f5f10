// Both programs end with their message and status when an output cannot be
// written (a full disk, a folder in its place, a folder that does not exist)
// and on inputs that are folders, empty or very large and sparse; whatever
// they finished before the failure stays complete.
#include "differences.h"
#include "flashpack_expected.h"
#include "loadconv_expected.h"
#include "object_builder.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Program { loadconv, flashpack };

// Bytes placed at an offset of an input after it is written: a far offset
// leaves a hole, so the file is large but takes no room on the disk.
struct Placed {
    std::string file;
    std::uint64_t offset;
    std::string bytes;
};

struct FaultCase {
    std::string what;
    Program program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> inputs;  // written before the run; must stay as they are
    std::vector<std::string> folders;           // made before the run
    std::string output;                         // expected standard output, as UTF-8
    int status;
    std::map<std::string, std::string> files;  // output files left, byte for byte
    std::vector<std::string> absent;           // names that must not exist afterwards
    std::vector<Placed> placed = {};
    // Links made before the run, to a device: on the kit's consoles the fifth
    // argument of flashpack cannot be an absolute path, since a leading '/'
    // makes it an option there.
    std::map<std::string, std::string> links = {};
    HostOnly host_only = HostOnly::no;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

// ---- loadconv -------------------------------------------------------------

constexpr std::uint32_t TEXT_AT = 0x8C010000;
const std::string ELF_HEAD = ELF_FORMAT + entry_line(TEXT_AT) + ELF_ANALYSIS + HEADING;

// One loadable section .text at TEXT_AT; the listing of such a file.
ElfFile one_section(std::string contents, std::optional<std::uint32_t> size = {},
                    std::optional<std::uint32_t> offset = {})
{
    ElfFile file;
    file.sections = {{.name = ".text", .addr = TEXT_AT, .contents = std::move(contents), .size = size,
                      .offset = offset}};
    return file;
}

std::string one_section_listing(std::uint32_t offset, std::uint32_t size, std::uint32_t stored)
{
    return ELF_HEAD + listing_line(0, false, 0, 0, 0, "") + listing_line(1, true, offset, TEXT_AT, size, ".text") +
           listing_line(2, false, 52 + stored, 0, 17, ".shstrtab");
}

std::vector<FaultCase> loadconv_cases()
{
    std::vector<FaultCase> cases;
    const std::string small = counting_bytes(4);
    const std::string small_elf = build_elf(one_section(small));
    const std::string small_run = one_section_listing(52, 4, 4) + SREC_PASS + range_line(".text", TEXT_AT, 4);
    const std::string small_srec = srecord_file("out.s", {{TEXT_AT, small}}, TEXT_AT);

    cases.push_back({"S-record file name is a folder", Program::loadconv, {"in.out", "outdir"},
                     {{"in.out", small_elf}}, {"outdir"},
                     one_section_listing(52, 4, 4) + SREC_PASS + cannot_open_output("outdir"), 2, {}, {}});
    cases.push_back({"binary file name is a folder", Program::loadconv, {"in.out", "out.s", "outdir"},
                     {{"in.out", small_elf}}, {"outdir"}, small_run + BINARY_PASS + cannot_open_output("outdir"), 2,
                     {{"out.s", small_srec}}, {}});

    // Large enough to overflow the output buffers, so the full disk shows
    // while writing rather than when the file is closed.
    const std::string big = counting_bytes(0x40000, 7);
    const std::string big_elf = build_elf(one_section(big));
    const std::string big_listing = one_section_listing(52, 0x40000, 0x40000);
    cases.push_back({"S-record file on a full disk, found while writing", Program::loadconv,
                     {"in.out", "/dev/full"}, {{"in.out", big_elf}}, {},
                     big_listing + SREC_PASS + " \".text\"\t: " + OUTPUT_ERROR, 2, {}, {}, {}, {},
                     HostOnly::full_device});
    cases.push_back({"binary file on a full disk, found while copying; S-record file complete", Program::loadconv,
                     {"in.out", "out.s", "/dev/full"}, {{"in.out", big_elf}}, {},
                     big_listing + SREC_PASS + range_line(".text", TEXT_AT, 0x40000) + BINARY_PASS + " \".text\"\t: " +
                         OUTPUT_ERROR,
                     2, {{"out.s", srecord_file("out.s", {{TEXT_AT, big}}, TEXT_AT)}}, {}, {}, {},
                     HostOnly::full_device});
    {
        // The megabyte of fill between two sections fails before the second.
        ElfFile file;
        file.sections = {{.name = "A", .addr = TEXT_AT, .contents = small},
                         {.name = "B", .addr = TEXT_AT + 0x100004, .contents = small}};
        const std::string ranges = range_line("A", TEXT_AT, 4) + range_line("B", TEXT_AT + 0x100004, 4);
        cases.push_back({"binary fill on a full disk; S-record file complete", Program::loadconv,
                         {"in.out", "out.s", "/dev/full"}, {{"in.out", build_elf(file)}}, {},
                         ELF_HEAD + listing_line(0, false, 0, 0, 0, "") + listing_line(1, true, 52, TEXT_AT, 4, "A") +
                             listing_line(2, true, 56, TEXT_AT + 0x100004, 4, "B") +
                             listing_line(3, false, 60, 0, 15, ".shstrtab") + SREC_PASS + ranges + BINARY_PASS +
                             range_line("A", TEXT_AT, 4) + OUTPUT_ERROR,
                         2,
                         {{"out.s", srecord_file("out.s", {{TEXT_AT, small}, {TEXT_AT + 0x100004, small}}, TEXT_AT)}},
                         {},
                         {},
                         {}, HostOnly::full_device});
    }
    {
        // Sections at both ends of the address space: nearly 4 GiB of fill,
        // whose length must not wrap round, written to the null device.
        ElfFile file;
        file.sections = {{.name = "A", .addr = 0, .contents = small},
                         {.name = "B", .addr = 0xF0000000, .contents = small}};
        const std::string ranges = range_line("A", 0, 4) + range_line("B", 0xF0000000, 4);
        cases.push_back({"fill of 3.75 GiB to the null device", Program::loadconv, {"in.out", "nul", "NUL"},
                         {{"in.out", build_elf(file)}}, {},
                         ELF_HEAD + listing_line(0, false, 0, 0, 0, "") + listing_line(1, true, 52, 0, 4, "A") +
                             listing_line(2, true, 56, 0xF0000000, 4, "B") +
                             listing_line(3, false, 60, 0, 15, ".shstrtab") + SREC_PASS + ranges + BINARY_PASS +
                             ranges,
                         0, {}, {}});
    }
    cases.push_back({"S-record file in a folder that does not exist, binary file not begun", Program::loadconv,
                     {"in.out", "none/out.s", "out.bin"}, {{"in.out", small_elf}}, {},
                     one_section_listing(52, 4, 4) + SREC_PASS + cannot_open_output("none/out.s"), 2, {}, {"out.bin"}});
    cases.push_back({"empty input", Program::loadconv, {"in.out", "out.s"}, {{"in.out", ""}}, {},
                     HEADER_READ_ERROR, 2, {}, {"out.s"}});
    {
        // A size near 4 GiB: the records go on through the rest of the file,
        // 32 bytes at a time, until a read comes short.
        const std::string elf = build_elf(one_section(counting_bytes(40), 0xFFFFFFF0));
        const std::string rest = elf.substr(52);
        cases.push_back({"section size near 4 GiB", Program::loadconv, {"in.out", "out.s", "out.bin"},
                         {{"in.out", elf}}, {},
                         one_section_listing(52, 0xFFFFFFF0, 40) + SREC_PASS + " \".text\"\t: " + SECTION_READ_ERROR, 2,
                         {{"out.s", srec(0, 0, "out.s") + s3_records(TEXT_AT, rest.substr(0, rest.size() / 32 * 32))}},
                         {"out.bin"}});
    }
    {
        // Contents 8 bytes short of 2 GiB into a sparse file: the last offset
        // that a seek can reach.
        const std::string far = "\x11\x22\x33\x44\x55\x66\x77\x88";
        const std::uint32_t offset = 0x7FFFFFF8;
        cases.push_back({"sparse input of 2 GiB, contents at its end", Program::loadconv,
                         {"in.out", "out.s", "out.bin"}, {{"in.out", build_elf(one_section("", 8, offset))}}, {},
                         one_section_listing(offset, 8, 0) + SREC_PASS + range_line(".text", TEXT_AT, 8) +
                             BINARY_PASS + range_line(".text", TEXT_AT, 8),
                         0, {{"out.s", srecord_file("out.s", {{TEXT_AT, far}}, TEXT_AT)}, {"out.bin", far}}, {},
                         {{"in.out", offset, far}}});
    }
    return cases;
}

// ---- flashpack ------------------------------------------------------------

std::vector<FaultCase> flashpack_cases()
{
    const std::map<std::string, std::string> inputs = {{"st.bin", STARTUP}, {"u.s", END_VR}};
    const std::string even = srecord_file("r0.s", {{0, every_second(STARTUP_REGION, 0)}}, 0);
    std::vector<FaultCase> cases = {
        {"pair: output file 0 on a full disk, file 1 not begun", Program::flashpack,
         args_with({"/dev/full", "r1.s"}), inputs, {}, PRE + ALL_EMPTY + even_start(0) + WRITE_ERROR, 3, {},
         {"r1.s"}, {}, {}, HostOnly::full_device},
        {"pair: output file 1 on a full disk, file 0 complete", Program::flashpack,
         args_with({"r0.s", "full"}), inputs, {},
         PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + WRITE_ERROR, 3, {{"r0.s", even}},
         {}, {}, {{"full", "/dev/full"}}, HostOnly::full_device},
        {"output file 0 is a folder", Program::flashpack, args_with({"outdir"}), inputs, {"outdir"},
         PRE + ALL_EMPTY + rom_start(0) + cannot_write("outdir"), 3, {}, {}},
        {"pair: output file 1 is a folder, file 0 complete", Program::flashpack, args_with({"r0.s", "outdir"}),
         inputs, {"outdir"},
         PRE + ALL_EMPTY + even_start(0) + final_line(0, 0x200) + odd_start(0) + cannot_write("outdir"),
         3, {{"r0.s", even}}, {}},
        {"output file 0 in a folder that does not exist", Program::flashpack, args_with({"none/r0.s"}), inputs,
         {}, PRE + ALL_EMPTY + rom_start(0) + cannot_write("none/r0.s"), 3, {}, {}},
        {"user program is a folder", Program::flashpack, {"st.bin", "udir", "0", "r0.s"}, inputs, {"udir"},
         PRE + missing("udir"), 2, {}, {"r0.s"}},
        {"empty user program", Program::flashpack, args_with({"r0.s"}), {{"st.bin", STARTUP}, {"u.s", ""}}, {},
         PRE + EARLY_END, 3, {}, {"r0.s"}},
        {"sparse startup module of 3 GiB: its first 1024 bytes are taken", Program::flashpack,
         args_with({"r0.s"}), inputs, {},
         BANNER + startup_size(1024) + ALL_EMPTY + rom_start(0) + final_line(0, 0x400), 0,
         {{"r0.s", srecord_file("r0.s", {{0, STARTUP + std::string(1020, '\0')}}, 0)}}, {},
         {{"st.bin", 0xC0000000, "end"}}},
    };
    {
        // The SH-3 single-ROM layout writes its one file the same way.
        const std::string program = srec(3, SH3_BASE, "\x01") + srec(7, SH3_BASE);
        cases.push_back({"single SH-3 ROM on a full disk", Program::flashpack, args_with({"/dev/full", "/3"}),
                         {{"st.bin", STARTUP}, {"u.s", program}}, {},
                         PRE + SH3 + summary(SH3_BASE, SH3_BASE) + start_address(SH3_BASE) + SH3_LAYOUT +
                             rom_start(0) + WRITE_ERROR,
                         3, {}, {}, {}, {}, HostOnly::full_device});
    }
    return cases;
}

// ---- the runs ----------------------------------------------------------------

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, EndWithTheirMessageAndKeepWhatWasFinished)
{
    const FaultCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    for (const auto& [name, bytes] : c.inputs) folder.write(name, bytes);
    for (const std::string& name : c.folders) std::filesystem::create_directory(folder.path(name));
    for (const auto& [name, target] : c.links) std::filesystem::create_symlink(target, folder.path(name));
    for (const Placed& p : c.placed) {
        std::fstream file(folder.path(p.file), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(p.offset));
        file.write(p.bytes.data(), static_cast<std::streamsize>(p.bytes.size()));
        ASSERT_TRUE(file) << "cannot place bytes in " << p.file;
    }

    const RunResult run =
        run_program(c.program == Program::loadconv ? LOADCONV : FLASHPACK, c.arguments, folder.root().string());

    EXPECT_PRED_FORMAT2(same_console_text, c.output, run.output);
    EXPECT_EQ(run.status, c.status);
    if (!programs_run_under_wine()) {
        EXPECT_EQ(without_warnings(run.errors), "");
    }
    for (const auto& [name, bytes] : c.inputs) {
        bool grown = false;
        for (const Placed& p : c.placed) grown = grown || p.file == name;
        if (grown) continue;  // too large to read back; its start is checked by the run
        EXPECT_PRED_FORMAT2(same_file_bytes, bytes, folder.read(name)) << name << " was changed";
    }
    for (const std::string& name : c.folders) EXPECT_TRUE(std::filesystem::is_directory(folder.path(name))) << name;
    for (const auto& [name, bytes] : c.files) EXPECT_PRED_FORMAT2(same_file_bytes, bytes, folder.read(name)) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(folder.exists(name)) << name;
    // Nothing else appears in the folder.
    std::size_t expected_entries = c.inputs.size() + c.folders.size() + c.files.size() + c.links.size();
    std::size_t entries = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder.root())) {
        (void)item;
        ++entries;
    }
    EXPECT_EQ(entries, expected_entries);
}

INSTANTIATE_TEST_SUITE_P(Loadconv, Faults, testing::ValuesIn(loadconv_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(Flashpack, Faults, testing::ValuesIn(flashpack_cases()), RowName());

// ---- a standard output that refuses what is written to it ----------------------

struct LostConsoleCase {
    std::string what;
    Program program;
    std::vector<std::string> arguments;
    int status;
    std::string errors;  // expected standard error, as UTF-8
    std::map<std::string, std::string> files = {};  // output files left, byte for byte
};

void PrintTo(const LostConsoleCase& c, std::ostream* out) { *out << c.what; }

const std::string LOST_LOADCONV = "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)\n";
const std::string LOST_FLASHPACK = "ERROR : ﾗｲﾄ･ｴﾗｰ発生(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ等)\n";

class LostConsole : public testing::TestWithParam<LostConsoleCase> {};

// Standard output is the full device: a run that would have ended 0 ends
// with the program's output-failure status and says so on standard error;
// a run that failed keeps its status; the output files are written as ever.
TEST_P(LostConsole, ARunThatWouldEndZeroEndsWithTheOutputFailure)
{
    const LostConsoleCase& c = GetParam();
    if (const char* reason = reason_to_skip(HostOnly::full_device)) GTEST_SKIP() << reason;
    TempDir folder;
    folder.write("in.out", build_elf(one_section(counting_bytes(4))));
    folder.write("st.bin", STARTUP);
    folder.write("u.s", END_VR);
    RunOptions options;
    options.working_directory = folder.root().string();
    options.output_file = "/dev/full";

    const RunResult run = run_program(c.program == Program::loadconv ? LOADCONV : FLASHPACK, c.arguments, options);

    EXPECT_EQ(run.status, c.status);
    EXPECT_PRED_FORMAT2(same_console_text, c.errors, run.errors);
    for (const auto& [name, bytes] : c.files) EXPECT_PRED_FORMAT2(same_file_bytes, bytes, folder.read(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LostConsole,
    testing::Values(
        LostConsoleCase{"loadconv converts", Program::loadconv, {"in.out", "out.s"}, 2, LOST_LOADCONV,
                        {{"out.s", srecord_file("out.s", {{TEXT_AT, counting_bytes(4)}}, TEXT_AT)}}},
        LostConsoleCase{"loadconv version", Program::loadconv, {"--version"}, 2, LOST_LOADCONV},
        LostConsoleCase{"loadconv usage keeps its status", Program::loadconv, {"in.out"}, 1, ""},
        LostConsoleCase{"loadconv missing input keeps its status", Program::loadconv, {"none.out", "out.s"}, 2, ""},
        LostConsoleCase{"flashpack builds a ROM", Program::flashpack, args_with({"r0.s"}), 3, NO_S3_WARNING + LOST_FLASHPACK,
                        {{"r0.s", srecord_file("r0.s", {{0, STARTUP_REGION}}, 0)}}},
        LostConsoleCase{"flashpack help", Program::flashpack, {"--help"}, 3, LOST_FLASHPACK},
        LostConsoleCase{"flashpack bad option keeps its status", Program::flashpack, args_with({"r0.s", "/4"}), 1,
                        "WARNING : ｵﾌﾟｼｮﾝ /4 はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。\n"}),
    RowName());

}  // namespace
