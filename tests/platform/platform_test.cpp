#include "platform.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "bytes.h"
#include "temp_dir.h"

namespace {

std::string read_as_text(const TempDir& dir, const std::string& bytes)
{
    dir.write("in.txt", bytes);
    TextInput input;
    if (!open_text_input(input, dir.path("in.txt").c_str())) {
        ADD_FAILURE() << "cannot open " << dir.path("in.txt");
        return {};
    }
    std::string text;
    for (int c = read_text_char(input); c != EOF; c = read_text_char(input)) text += static_cast<char>(c);
    EXPECT_EQ(read_text_char(input), EOF);  // the end stays the end
    close_text_input(input);
    return text;
}

TEST(TextInput, ReadsCrLfAsLineFeedAndStopsAtCtrlZ)
{
    TempDir dir;
    struct Case {
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {"S0\r\nS7\r\n", "S0\nS7\n"},
        {"a\rb\r", "a\rb\r"},  // a lone CR stays
        {"a\r\r\nb", "a\r\nb"},
        {"ab\x1A" "cd\r\n", "ab"},  // nothing after Ctrl-Z is read
        {"\r\x1A\n", "\r"},
        {"\x80\xFF\n", "\x80\xFF\n"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(read_as_text(dir, c.stored), c.read);
}

TEST(TextInput, KeepsItsRulesWhereTheFileIsReadInPieces)
{
    // The file is read in blocks of some power of two bytes; each pair of
    // special characters is put across every such boundary up to 1 MiB.
    TempDir dir;
    for (std::size_t block = 4096; block <= (1u << 20); block *= 2) {
        const std::string before(block - 1, 'a');
        EXPECT_EQ(read_as_text(dir, before + "\r\nb"), before + "\nb") << block;
        EXPECT_EQ(read_as_text(dir, before + "\rb"), before + "\rb") << block;
        EXPECT_EQ(read_as_text(dir, before + "\r"), before + "\r") << block;
        EXPECT_EQ(read_as_text(dir, before + "b\x1A" "c"), before + "b") << block;
        EXPECT_EQ(read_as_text(dir, before + "\r\x1A\n"), before + "\r") << block;
    }
}

TEST(Files, NulInAnyCaseIsTheNullDevice)
{
    for (const char* name : {"nul", "NUL", "Nul"}) {
        std::FILE* out = open_text_output(name);
        ASSERT_NE(out, nullptr) << name;
        EXPECT_EQ(std::fwrite("x\r\n", 1, 3, out), 3u);
        EXPECT_TRUE(close_file(out));
        std::FILE* in = open_binary_input(name);
        ASSERT_NE(in, nullptr) << name;
        EXPECT_EQ(std::fgetc(in), EOF);
        EXPECT_TRUE(close_file(in));
    }
}

TEST(Files, ADirectoryCannotBeOpenedAsAnInput)
{
    TempDir dir;
    EXPECT_EQ(open_binary_input(dir.root().c_str()), nullptr);
    TextInput input;
    EXPECT_FALSE(open_text_input(input, dir.root().c_str()));
}

TEST(Files, SeeksFailFromTwoGigabytesOn)
{
    TempDir dir;
    dir.write("small", "abc");
    std::FILE* in = open_binary_input(dir.path("small").c_str());
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(seek_from_start(in, 2));
    EXPECT_EQ(std::fgetc(in), 'c');
    EXPECT_TRUE(seek_from_start(in, 0x7FFFFFFF));  // beyond the end: the read finds nothing
    EXPECT_EQ(std::fgetc(in), EOF);
    EXPECT_FALSE(seek_from_start(in, 0x80000000u));
    EXPECT_FALSE(seek_from_start(in, 0xFFFFFFFFu));
    EXPECT_TRUE(close_file(in));
}

TEST(Files, RecognisesTheSameExistingRegularFile)
{
    TempDir dir;
    dir.write("a", "1");
    dir.write("b", "1");
    std::string a = dir.path("a");
    std::string a_again = (dir.root() / "." / "a").string();
    EXPECT_TRUE(same_existing_file(a.c_str(), a_again.c_str()));
    EXPECT_FALSE(same_existing_file(a.c_str(), dir.path("b").c_str()));
    EXPECT_FALSE(same_existing_file(a.c_str(), dir.path("missing").c_str()));
    EXPECT_FALSE(same_existing_file("nul", "NUL"));
    EXPECT_FALSE(same_existing_file("/dev/null", "/dev/null"));
}

TEST(Files, AFullDiskShowsAtTheCheckedClose)
{
    std::FILE* out = open_text_output("/dev/full");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite("S0\r\n", 1, 4, out), 4u);  // still in the buffer
    EXPECT_FALSE(close_file(out));
}

// ---- bytes moved by the host -------------------------------------------------

constexpr std::uint32_t UNIT = 4069;

// Why a test of the host's own copy is skipped in this build, or nullptr.
const char* no_host_copy()
{
    return HOST_MOVES_BYTES ? nullptr : "this build moves no bytes in the host (a POSIX host without Linux's calls)";
}

// Moves up to length bytes of in.bin, from the position from on, to the end
// of out.bin, which holds "head" before; gives what was moved.
std::uint32_t move_into_output(const TempDir& dir, std::uint32_t from, std::uint32_t length)
{
    std::FILE* input = open_binary_input(dir.path("in.bin").c_str());
    std::FILE* output = open_binary_output(dir.path("out.bin").c_str());
    if (input == nullptr || output == nullptr) std::abort();
    std::fwrite("head", 1, 4, output);
    std::fflush(output);
    const std::uint32_t moved = move_whole_units(input, from, output, length, UNIT);
    close_file(output);
    close_file(input);
    return moved;
}

TEST(FileCopy, MovesNoUnitThatTheInputCutsShort)
{
    if (const char* reason = no_host_copy()) GTEST_SKIP() << reason;
    TempDir dir;
    const Bytes input = counting_bytes(3 + 40 * UNIT + 5);
    dir.write("in.bin", input);
    const std::uint32_t moved = move_into_output(dir, 3, 50 * UNIT);
    EXPECT_GT(moved, 0u);
    EXPECT_LE(moved, 40 * UNIT);
    EXPECT_EQ(dir.read("out.bin"), "head" + input.substr(3, moved));
    EXPECT_EQ(move_into_output(dir, 3 + 40 * UNIT, 20 * UNIT), 0u);
    EXPECT_EQ(dir.read("out.bin"), "head");
}

// The disk is full inside a unit: the unit's part is taken back out of the
// file, for the ordinary way to write again.
TEST(FileCopyDeathTest, TakesBackTheUnitThatAFullDiskCut)
{
    if (const char* reason = no_host_copy()) GTEST_SKIP() << reason;
    TempDir dir;
    dir.write("in.bin", counting_bytes(70 * UNIT));
    const auto move_on_a_full_disk = [&dir] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4 + 24 * UNIT + 1000, 4 + 24 * UNIT + 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(101);
        std::_Exit(move_into_output(dir, 0, 70 * UNIT) == 24 * UNIT ? 0 : 1);
    };
    EXPECT_EXIT(move_on_a_full_disk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("out.bin"), "head" + counting_bytes(24 * UNIT));
}

// Where the host has no way to move bytes from file to file, nothing is moved
// and the output is as it was: the ordinary way writes every byte.
TEST(FileCopy, MovesNothingWhereTheHostCannot)
{
    if (no_host_copy() == nullptr) GTEST_SKIP() << "this build moves bytes in the host";
    TempDir dir;
    dir.write("in.bin", counting_bytes(70 * UNIT));
    EXPECT_EQ(move_into_output(dir, 0, 70 * UNIT), 0u);
    EXPECT_EQ(dir.read("out.bin"), "head");
}

TEST(FileCopy, PassesASectionToTheNullDevice)
{
    if (const char* reason = no_host_copy()) GTEST_SKIP() << reason;
    TempDir dir;
    dir.write("in.bin", counting_bytes(40 * UNIT));
    std::FILE* input = open_binary_input(dir.path("in.bin").c_str());
    std::FILE* output = open_binary_output("nul");
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    const std::uint32_t moved = move_whole_units(input, 1, output, 40 * UNIT - 1, 1);
    EXPECT_GT(moved, 0u);
    EXPECT_LE(moved, 40 * UNIT - 1);
    close_file(output);
    close_file(input);
}

}  // namespace
