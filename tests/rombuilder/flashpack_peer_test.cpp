// flashpack's ROM files beside what srec_cat, an independent S-record tool,
// builds from the same startup module and user program: the same bytes at
// the same addresses, by srec_cmp. The user programs are made here, or by
// loadconv from the real executables of the examples and the fixtures.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

namespace {

enum class Layout { SINGLE, PAIR, SH3_ROM };

// A stretch of the user program's bytes.
struct Part {
    std::uint32_t offset;  // from the program's first address
    std::size_t length;
};

struct PeerCase {
    const char* name;
    Layout layout;
    std::uint32_t base;  // the program's first address
    std::uint32_t out;   // the output address
    std::vector<Part> parts;
    const char* object_file = nullptr;  // when set, the user program is loadconv's S-record file of it
};

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Bytes that differ from stretch to stretch and from place to place.
Bytes noise(std::size_t length, std::uint32_t seed)
{
    Bytes bytes;
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

bool srec_tool(const TempDir& dir, const std::string& arguments)
{
    std::string command = "cd '" + dir.root().string() + "' && " + arguments + " >tool.log 2>&1";
    return std::system(command.c_str()) == 0;
}

class AgainstSrecCat : public testing::TestWithParam<PeerCase> {};

TEST_P(AgainstSrecCat, RomFilesHoldTheSameBytes)
{
    const PeerCase& c = GetParam();
    TempDir dir;
    dir.write("startup.bin", noise(700, 7));
    if (c.object_file != nullptr) {
        RunResult converted = run_program(LOADCONV, {c.object_file, "user.s"}, dir.root().string());
        ASSERT_EQ(converted.status, 0) << converted.output;
    } else {
        std::string user = srec(0, 0, "user.s");
        for (const Part& p : c.parts) user += s3_records(c.base + p.offset, noise(p.length, p.offset));
        dir.write("user.s", user + srec(7, c.base));
    }

    std::vector<std::string> args = {"startup.bin", "user.s", hex(c.out).substr(2), "rom0.s"};
    if (c.layout == Layout::PAIR) args.push_back("rom1.s");
    if (c.layout == Layout::SH3_ROM) args.push_back("/3");
    RunResult result = run_program(FLASHPACK, args, dir.root().string());
    ASSERT_EQ(result.status, 0) << result.output;

    // The image: the startup module padded to its region with FF, then the
    // program moved so that its first byte lands at 0x400.
    std::string image = "'(' startup.bin -binary -fill 0xFF 0 0x400 user.s -offset -" + hex(c.base - 0x400) + " ')'";
    std::string esa = " -execution-start-address " + hex(c.out);
    std::vector<std::string> references;
    switch (c.layout) {
    case Layout::SINGLE:
        references.push_back("srec_cat " + image + " -offset " + hex(c.out) + esa + " -o ref0.s");
        break;
    case Layout::PAIR:
        references.push_back("srec_cat " + image + " -split 2 0 -offset " + hex(c.out) + esa + " -o ref0.s");
        references.push_back("srec_cat " + image + " -split 2 1 -offset " + hex(c.out) + esa + " -o ref1.s");
        break;
    case Layout::SH3_ROM: {
        // The whole 32 KB ROM, even bytes in its lower half, odd in its upper.
        std::string rom = "'(' " + image + " -fill 0xFF 0 0x8000 ')'";
        references.push_back("srec_cat '(' " + rom + " -split 2 0 -offset " + hex(c.out) + " ')' '(' " + rom +
                             " -split 2 1 -offset " + hex(c.out + 0x4000) + " ')'" + esa + " -o ref0.s");
        break;
    }
    }
    for (std::size_t i = 0; i < references.size(); ++i) {
        ASSERT_TRUE(srec_tool(dir, references[i])) << references[i] << "\n" << dir.read("tool.log");
        std::string compare = "srec_cmp rom" + std::to_string(i) + ".s ref" + std::to_string(i) + ".s -v";
        EXPECT_TRUE(srec_tool(dir, compare)) << compare << "\n" << dir.read("tool.log");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, AgainstSrecCat,
    testing::Values(
        PeerCase{"single", Layout::SINGLE, 0x80301000, 0, {{0, 0x20000}, {0x20011, 5}, {0x30000, 77}}},
        PeerCase{"single_whole_image", Layout::SINGLE, 0x08F01000, 0xABC00000, {{0, 0xFFC00}}},
        PeerCase{"pair", Layout::PAIR, 0x80301000, 0x100, {{0, 0x1001}, {0x1003, 1}, {0x2000, 300}}},
        PeerCase{"sh3_rom", Layout::SH3_ROM, 0x0C301800, 0x2000, {{0, 0x5000}, {0x6001, 33}, {0x7BFF, 1}}},
        PeerCase{"vr4300_sample_single", Layout::SINGLE, 0x80301000, 0x1FC00000, {}, EXAMPLES_DIR "/sample.out"},
        PeerCase{"vr4300_sample_pair", Layout::PAIR, 0x80301000, 0, {}, EXAMPLES_DIR "/sample.out"},
        PeerCase{"sh3_sample_rom", Layout::SH3_ROM, 0x0C301800, 0, {}, EXAMPLES_DIR "/sample_sh3.out"},
        PeerCase{"sh4_sample_pair", Layout::PAIR, 0x08F01000, 0, {}, EXAMPLES_DIR "/sample_sh4.out"},
        PeerCase{"elf_fixture_pair", Layout::PAIR, 0x8C010000, 0xA0000000, {}, FIXTURES_DIR "/counter_sh.elf"},
        PeerCase{"sh4_rom_and_ram_pair", Layout::PAIR, 0x08F01000, 0, {}, FIXTURES_DIR "/rom_ram_sh4.elf"}),
    RowName());

}  // namespace
