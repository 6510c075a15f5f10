// The host may move fewer bytes at a call than the copy asks for, and the
// copy asks again for the rest. Here the host is held to a few bytes a call,
// its moves ending inside units of the copy or at their edges, and the
// binary image must still be objcopy's byte for byte: a copy that asked for
// more than was left would take bytes from past its section.
#include "bytes.h"
#include "differences.h"
#include "object_builder.h"
#include "row_names.h"
#include "run_loadconv.h"
#include "temp_dir.h"

#include "platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The binary pass copies in units of this many bytes, and lets the host move
// a section of 64 of them or more.
constexpr std::uint32_t UNIT = 4069;
constexpr std::uint32_t AT = 0x8C010000;

struct LimitedHost {
    std::string what;
    std::size_t most_per_call;
};

void PrintTo(const LimitedHost& c, std::ostream* out) { *out << c.what; }

// A: 16 bytes; B: 64 units, starting 1728 bytes into the image, so that it
// ends on the edge of the output's 64 KiB buffers, where the host's part of
// the copy ends too: all of B is the host's to move. C, right after B in the
// file, holds the bytes that a copy running past B would take.
std::string three_sections()
{
    ElfFile elf;
    elf.entry = AT;
    elf.sections = {{.name = "A", .addr = AT, .contents = patterned_bytes(16, 1)},
                    {.name = "B", .addr = AT + 1728, .contents = patterned_bytes(64 * UNIT, 2)},
                    {.name = "C", .addr = AT + 1728 + 64 * UNIT + 0x100, .contents = patterned_bytes(3 * UNIT, 3)}};
    return build_elf(elf);
}

[[noreturn]] void convert_with_limited_host(const TempDir& folder, std::size_t most_per_call)
{
    if (::chdir(folder.root().c_str()) != 0) std::_Exit(102);
    if (std::freopen("console", "w", stdout) == nullptr) std::_Exit(100);
    limit_host_moves(most_per_call);
    char program[] = "loadconv";
    char input[] = "in.out";
    char srecords[] = "nul";
    char image[] = "out.bin";
    char* argv[] = {program, input, srecords, image, nullptr};
    run_loadconv(4, argv);
}

class HostMovesLessDeathTest : public testing::TestWithParam<LimitedHost> {};

TEST_P(HostMovesLessDeathTest, ImageAgreesWithObjcopy)
{
    if (!HOST_MOVES_BYTES) GTEST_SKIP() << "this build moves no bytes in the host (a POSIX host without Linux's calls)";
    const LimitedHost& c = GetParam();
    TempDir folder;
    folder.write("in.out", three_sections());

    EXPECT_EXIT(convert_with_limited_host(folder, c.most_per_call), testing::ExitedWithCode(0), "");
    const std::string objcopy = "objcopy -I elf32-shbig-linux -O binary --gap-fill=0xff " + folder.path("in.out") +
                                " " + folder.path("ref.bin") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(objcopy.c_str()), 0) << "objcopy (binutils-multiarch) is needed";
    EXPECT_PRED_FORMAT2(same_file_bytes, folder.read("ref.bin"), folder.read("out.bin"));
}

INSTANTIATE_TEST_SUITE_P(Rows, HostMovesLessDeathTest,
                         testing::Values(
                             // Each move ends inside a unit; 64 units are 868
                             // moves and 16 bytes.
                             LimitedHost{"300 bytes a call", 300},
                             // 52 moves and 416 bytes: a last move of 5000
                             // would run a unit and more past B.
                             LimitedHost{"5000 bytes a call", 5000},
                             // Each move ends on a unit's edge: 21 moves and
                             // one unit.
                             LimitedHost{"three units a call", 3 * UNIT}),
                         RowName());

}  // namespace
