// The failures of the converter that no input file on a sound file system
// brings about from the command line: a seek that fails in the binary pass
// after the same seek passed in the S-record pass, and a section table that
// cannot be allocated. Each runs in a child process that ends as the program
// does, its console text caught in a file.
#include "differences.h"
#include "loadconv_expected.h"
#include "output_passes.h"
#include "section_table.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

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

}  // namespace
