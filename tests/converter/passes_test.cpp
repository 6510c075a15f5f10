// The failures of the converter that no input file on a sound file system
// brings about from the command line: a seek or a read that fails in the
// binary pass after the same one passed in the S-record pass, a full disk
// when a pass fails, and a section table that cannot be allocated. Each runs
// in a child process that ends as the program does, its console text caught
// in a file.
#include "bytes.h"
#include "differences.h"
#include "loadconv_expected.h"
#include "output_passes.h"
#include "row_names.h"
#include "section_table.h"
#include "srec_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

char captured_buffer[1 << 12];

// Sends standard output to a file, through a static buffer, so that printing
// needs no memory of its own.
void capture_output(const std::string& path)
{
    if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::_Exit(100);
    std::setvbuf(stdout, captured_buffer, _IOFBF, sizeof captured_buffer);
}

// Section B's contents lie at 2^31, where no seek reaches.
void write_image_with_unreachable_section(const TempDir& folder)
{
    capture_output(folder.path("console"));
    SectionEntry entries[] = {
        {SECTION_LOADABLE, "A", 0, 0x8C010000, 4},
        {SECTION_LOADABLE, "B", 0x80000000u, 0x8C010004, 4},
    };
    section_table = {entries, 2};
    std::FILE* input = std::fopen(folder.path("in.out").c_str(), "rb");
    write_binary_image(input, folder.path("out.bin").c_str(), folder.path("in.out").c_str(), "nul");
    std::_Exit(0);
}

// Leaves far less address space than the largest table takes: 65535
// entries, the most a file can announce.
[[maybe_unused]] void allocate_largest_table_with_little_memory(const TempDir& folder)
{
    capture_output(folder.path("console"));
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit = {in_use + (256 << 10), in_use + (256 << 10)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(101);
    allocate_section_table(65535);
    std::_Exit(0);
}

TEST(BinaryImageDeathTest, SeekFailureInTheBinaryPass)
{
    TempDir folder;
    folder.write("in.out", "0123");
    EXPECT_EXIT(write_image_with_unreachable_section(folder), testing::ExitedWithCode(2), "");
    EXPECT_PRED_FORMAT2(same_console_text,
                        BINARY_PASS + range_line("A", 0x8C010000, 4) + " \"B\"\t: ERROR : fseek失敗(4)",
                        folder.read("console"));
    EXPECT_EQ(folder.read("out.bin"), "0123");
}

TEST(SectionTableDeathTest, AllocationFailure)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit would leave";
#else
    TempDir folder;
    EXPECT_EXIT(allocate_largest_table_with_little_memory(folder), testing::ExitedWithCode(4), "");
    EXPECT_PRED_FORMAT2(same_console_text, "ERROR : calloc失敗", folder.read("console"));
#endif
}

// ---- sections cut short, and a full disk when a pass fails --------------------

// The binary pass copies a section in chunks of 4069 bytes: when one cannot
// be read in full, the chunks before it are in the file and nothing of it.
constexpr std::uint32_t CHUNK = 4069;
constexpr std::uint32_t AT = 0x8C010000;

struct CutCase {
    std::string what;
    std::vector<SectionEntry> sections;  // all loadable
    std::size_t input_size;              // in.out: counting bytes from 0
    rlim_t file_size_limit;              // 0: none; the disk is full at this size
    std::string console;                 // after the pass's heading
    int status;
    Bytes file;                          // what the output file holds
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.what; }

// The part of in.out from an offset on.
Bytes input_part(std::size_t offset, std::size_t length) { return counting_bytes(offset + length).substr(offset); }

// Runs a pass on in.out in the folder, to the output name, with the file
// size limit of the row: past it, a write stores what fits and then fails,
// as on a full disk.
template <typename Pass>
[[noreturn]] void run_pass(const TempDir& folder, const CutCase& c, Pass pass)
{
    if (::chdir(folder.root().c_str()) != 0) std::_Exit(102);
    capture_output("console");
    if (c.file_size_limit != 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {c.file_size_limit, c.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(101);
    }
    std::vector<SectionEntry> entries = c.sections;
    section_table = {entries.data(), static_cast<std::int32_t>(entries.size())};
    std::FILE* input = std::fopen("in.out", "rb");
    pass(input);
    std::_Exit(0);
}

std::vector<CutCase> binary_cut_cases()
{
    const std::string a = " \"A\"\t: ";
    const std::string b = " \"B\"\t: ";
    return {
        {"cut inside the first chunk", {{SECTION_LOADABLE, "A", 0, AT, 3 * CHUNK}}, 100, 0, a + SECTION_READ_ERROR,
         2, ""},
        {"cut after five chunks and a few bytes", {{SECTION_LOADABLE, "A", 8, AT, 10 * CHUNK}}, 8 + 5 * CHUNK + 7, 0,
         a + SECTION_READ_ERROR, 2, input_part(8, 5 * CHUNK)},
        {"cut after 64 chunks", {{SECTION_LOADABLE, "A", 0, AT, 65 * CHUNK}}, 64 * CHUNK, 0, a + SECTION_READ_ERROR,
         2, input_part(0, 64 * CHUNK)},
        {"cut after 67 chunks and a part", {{SECTION_LOADABLE, "A", 0, AT, 100 * CHUNK}}, 67 * CHUNK + 1000, 0,
         a + SECTION_READ_ERROR, 2, input_part(0, 67 * CHUNK)},
        {"a section and a fill before a section cut short",
         {{SECTION_LOADABLE, "A", 0, AT, 4}, {SECTION_LOADABLE, "B", 4, AT + 16, 3 * CHUNK}},
         4 + 2 * CHUNK + 5,
         0,
         range_line("A", AT, 4) + b + SECTION_READ_ERROR,
         2,
         input_part(0, 4) + Bytes(12, '\xFF') + input_part(4, 2 * CHUNK)},
        // What came before the failure cannot be stored: the message says so,
        // rather than one that implies the file holds it.
        {"a section cut short on a full disk", {{SECTION_LOADABLE, "A", 0, AT, 10 * CHUNK}}, 5 * CHUNK + 7, 10000,
         a + OUTPUT_ERROR, 2, input_part(0, 10000)},
        {"a section of many blocks on a full disk inside a chunk",
         {{SECTION_LOADABLE, "A", 0, AT, 200 * CHUNK}},
         200 * CHUNK,
         100 * CHUNK + 1000,
         a + OUTPUT_ERROR,
         2,
         input_part(0, 100 * CHUNK + 1000)},
        {"sections out of order on a full disk",
         {{SECTION_LOADABLE, "A", 0, AT, 8000}, {SECTION_LOADABLE, "B", 8000, AT + 4, 4}},
         8004,
         5000,
         range_line("A", AT, 8000) + OUTPUT_ERROR,
         2,
         input_part(0, 5000)},
    };
}

class BinaryImageCutDeathTest : public testing::TestWithParam<CutCase> {};

TEST_P(BinaryImageCutDeathTest, KeepsTheChunksBeforeTheFailure)
{
    const CutCase& c = GetParam();
    TempDir folder;
    folder.write("in.out", counting_bytes(c.input_size));
    const auto pass = [](std::FILE* input) { write_binary_image(input, "out.bin", "in.out", "nul"); };
    EXPECT_EXIT(run_pass(folder, c, pass), testing::ExitedWithCode(c.status), "");
    EXPECT_PRED_FORMAT2(same_console_text, BINARY_PASS + c.console, folder.read("console"));
    EXPECT_PRED_FORMAT2(same_file_bytes, c.file, folder.read("out.bin"));
}

INSTANTIATE_TEST_SUITE_P(Rows, BinaryImageCutDeathTest, testing::ValuesIn(binary_cut_cases()), RowName());

// The S-record pass keeps the whole records that arrived before a read came
// short; on a full disk they cannot be stored, and the output error is
// reported.
TEST(SRecordFileCutDeathTest, ASectionCutShortOnAFullDiskIsAnOutputError)
{
    const CutCase c = {"", {{SECTION_LOADABLE, "A", 0, AT, 100 * 32}}, 40 * 32 + 5, 1000, "", 2, ""};
    TempDir folder;
    folder.write("in.out", counting_bytes(c.input_size));
    const auto pass = [](std::FILE* input) { write_srecord_file(input, "in.out", "out.s", nullptr); };
    EXPECT_EXIT(run_pass(folder, c, pass), testing::ExitedWithCode(2), "");
    EXPECT_PRED_FORMAT2(same_console_text, SREC_PASS + " \"A\"\t: " + OUTPUT_ERROR, folder.read("console"));
    const std::string records = srec(0, 0, "out.s") + s3_records(AT, input_part(0, 40 * 32));
    EXPECT_PRED_FORMAT2(same_file_bytes, records.substr(0, 1000), folder.read("out.s"));
}

// Into the null device the section is read through all the same, and one
// that the file holds only in part fails.
TEST(SRecordFileCutDeathTest, ASectionCutShortIntoTheNullDeviceIsAReadFailure)
{
    const CutCase c = {"", {{SECTION_LOADABLE, "A", 3, AT, 300 * CHUNK}}, 3 + 200 * CHUNK + 5, 0, "", 2, ""};
    TempDir folder;
    folder.write("in.out", counting_bytes(c.input_size));
    const auto pass = [](std::FILE* input) { write_srecord_file(input, "in.out", "nul", nullptr); };
    EXPECT_EXIT(run_pass(folder, c, pass), testing::ExitedWithCode(2), "");
    EXPECT_PRED_FORMAT2(same_console_text, SREC_PASS + " \"A\"\t: " + SECTION_READ_ERROR, folder.read("console"));
}

}  // namespace
