// loadconv on executables written by a real linker and a real objcopy: its
// S-records and binary images must agree with what GNU objcopy makes of the
// same sections. The reference tools (binutils-multiarch, srecord) run here.
#include "bytes.h"
#include "cp932.h"
#include "differences.h"
#include "loadconv_expected.h"
#include "object_builder.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct RealFile {
    std::string what;
    std::string path;
    // The magic to store at magic_at before the run (empty: as committed),
    // and the one the reference tools know the file by.
    std::string magic;
    std::string reference_magic;
    std::size_t magic_at;
    std::string reference_format;  // objcopy's -I
    std::string format_line;       // the converter's first line
};

void PrintTo(const RealFile& f, std::ostream* out) { *out << f.what; }

std::string with_magic(std::string bytes, std::size_t at, const std::string& magic)
{
    return bytes.replace(at, magic.size(), magic);
}

// Runs a reference tool through the shell; its exit status.
int run_tool(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Everything after the S0 line: the S3 lines and the S7 line.
std::string after_header(const std::string& srecords) { return srecords.substr(srecords.find('\n') + 1); }

class RealExecutable : public testing::TestWithParam<RealFile> {};

TEST_P(RealExecutable, AgreesWithObjcopy)
{
    const RealFile& f = GetParam();
    TempDir folder;
    std::string original;
    ASSERT_TRUE(read_file(f.path, original));
    folder.write("in.out", f.magic.empty() ? original : with_magic(original, f.magic_at, f.magic));
    folder.write("ref.out", with_magic(original, f.magic_at, f.reference_magic));

    const RunResult run = run_program(LOADCONV, {"in.out", "out.s", "out.bin"}, folder.root().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, cp932(f.format_line).size()), cp932(f.format_line));

    // The sections a program stores, the constructor tables among them; a
    // name the file lacks matches nothing.
    const std::string sections =
        "-j .text -j .rodata -j .preinit_array -j .init_array -j .fini_array -j .data";
    const std::string ref = folder.path("ref.out");
    ASSERT_EQ(run_tool("objcopy -I " + f.reference_format + " -O srec --srec-forceS3 --srec-len=32 " + sections +
                       " " + ref + " " + folder.path("ref.s")),
              0)
        << "objcopy (binutils-multiarch) is needed";
    ASSERT_EQ(run_tool("objcopy -I " + f.reference_format + " -O binary --gap-fill=0xff " + sections + " " + ref +
                       " " + folder.path("ref.bin")),
              0);

    // Same data at the same addresses and the same start address, and even
    // the same records, line for line.
    EXPECT_EQ(run_tool("srec_cmp " + folder.path("out.s") + " " + folder.path("ref.s")),
              0)
        << "srec_cmp (srecord) finds a difference";
    EXPECT_PRED_FORMAT2(same_file_bytes, after_header(folder.read("ref.s")), after_header(folder.read("out.s")));
    EXPECT_PRED_FORMAT2(same_file_bytes, folder.read("ref.bin"), folder.read("out.bin"));
    EXPECT_GT(folder.read("out.bin").size(), 0u);
}

const std::string ELF_MACHINE_MIPS("\x00\x08", 2);
const std::string ELF_MACHINE_SH("\x00\x2A", 2);
const std::string ECOFF_MAGIC("\x01\x60", 2);
const std::string COFF_SH_MAGIC("\x05\x00", 2);

INSTANTIATE_TEST_SUITE_P(
    Files, RealExecutable,
    testing::Values(
        RealFile{"ELF32 SH executable", FIXTURES_DIR "/counter_sh.elf", "", ELF_MACHINE_MIPS, 18, "elf32-tradbigmips",
                 ELF_FORMAT},
        // Its variables run in RAM and are stored in ROM after the constants.
        RealFile{"ELF32 SH-4 program running from ROM", FIXTURES_DIR "/rom_ram_sh4.elf", "", ELF_MACHINE_SH, 18,
                 "elf32-shbig-linux", ELF_FORMAT},
        // Its constructor tables are stored in ROM after the code.
        RealFile{"ELF32 SH-4 program with constructors", FIXTURES_DIR "/constructors_sh4.elf", "", ELF_MACHINE_SH,
                 18, "elf32-shbig-linux", ELF_FORMAT},
        RealFile{"ECOFF sample", EXAMPLES_DIR "/sample.out", "", ECOFF_MAGIC, 0, "ecoff-bigmips", ECOFF_FORMAT},
        RealFile{"ECOFF sample marked as COFF SH", EXAMPLES_DIR "/sample.out", COFF_SH_MAGIC, ECOFF_MAGIC, 0,
                 "ecoff-bigmips", COFF_FORMAT},
        RealFile{"SH-3 sample", EXAMPLES_DIR "/sample_sh3.out", "", ECOFF_MAGIC, 0, "ecoff-bigmips", COFF_FORMAT}),
    RowName());

// The bundled sample's console text, as the README shows it.
const std::string SAMPLE_CONSOLE_TEXT =
    "## ecoff型ﾌｧｲﾙ MIPS ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n"
    " 開始ｱﾄﾞﾚｽ = 0x80301000\n"
    "## ｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n"
    "Section  FileOffset   MemAddr    Size     Name\n"
    " 0   : * 0x000000F0 0x80301000 0x00000090 \".text\"\n"
    " 1   : * 0x00000180 0x80301090 0x00000020 \".rodata\"\n"
    " 2   : * 0x000001A0 0x803010B0 0x00000010 \".data\"\n"
    " 3   :   0x00000000 0x803010C0 0x00000080 \".bss\"\n"
    "## Sﾚｺｰﾄﾞ･ﾌｧｲﾙの出力\n"
    " \".text\"\t: 0x80301000～0x8030108F  0x00000090[ﾊﾞｲﾄ]\n"
    " \".rodata\"\t: 0x80301090～0x803010AF  0x00000020[ﾊﾞｲﾄ]\n"
    " \".data\"\t: 0x803010B0～0x803010BF  0x00000010[ﾊﾞｲﾄ]\n"
    "## ﾊﾞｲﾅﾘ･ﾌｧｲﾙの出力\n"
    " \".text\"\t: 0x80301000～0x8030108F  0x00000090[ﾊﾞｲﾄ]\n"
    " \".rodata\"\t: 0x80301090～0x803010AF  0x00000020[ﾊﾞｲﾄ]\n"
    " \".data\"\t: 0x803010B0～0x803010BF  0x00000010[ﾊﾞｲﾄ]\n";

TEST(Sample, ConvertsAsDocumented)
{
    TempDir folder;
    const RunResult run =
        run_program(LOADCONV, {EXAMPLES_DIR "/sample.out", "sample.s", "sample.bin"}, folder.root().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_PRED_FORMAT2(same_console_text, SAMPLE_CONSOLE_TEXT, run.output);
    const std::string srecords = folder.read("sample.s");
    EXPECT_EQ(srecords.substr(0, srecords.find('\n') + 1), "S00B000073616D706C652E73D1\r\n");
}

// ---- large sections, which the host moves from file to file -------------------

// The host moves a large section into the binary image itself, in whole
// chunks of the converter's work buffer (4069 bytes), and stops where the
// image reaches a whole number of the streams' buffers (64 KiB); the rest goes
// the ordinary way. Rows whose sections end a few bytes short of, at and just
// past each of these units in the image show that what it moves and what the
// ordinary way moves meet, byte for byte.
constexpr std::uint32_t CHUNK = 4069;
constexpr std::uint32_t BUFFER = 65536;
constexpr std::uint32_t LARGE_AT = 0x8C010000;

struct LargeSections {
    std::string what;
    std::vector<std::uint32_t> sizes;  // sections one after another, a gap of 0x100 bytes before each but the first
};

void PrintTo(const LargeSections& c, std::ostream* out) { *out << c.what; }

class LargeSectionImage : public testing::TestWithParam<LargeSections> {};

TEST_P(LargeSectionImage, AgreesWithObjcopy)
{
    const LargeSections& c = GetParam();
    TempDir folder;
    ElfFile elf;
    elf.entry = LARGE_AT;
    std::uint32_t address = LARGE_AT;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        elf.sections.push_back({.name = ".s" + std::to_string(i),
                                .addr = address,
                                .contents = patterned_bytes(c.sizes[i], static_cast<std::uint32_t>(i))});
        address += c.sizes[i] + 0x100;
    }
    // The name table and the section headers follow the last section in the
    // file: bytes that a copy running past a section would take.
    folder.write("in.out", build_elf(elf));

    const RunResult run = run_program(LOADCONV, {"in.out", "nul", "out.bin"}, folder.root().string());
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run_tool("objcopy -I elf32-shbig-linux -O binary --gap-fill=0xff " + folder.path("in.out") + " " +
                       folder.path("ref.bin")),
              0)
        << "objcopy (binutils-multiarch) is needed";
    EXPECT_PRED_FORMAT2(same_file_bytes, folder.read("ref.bin"), folder.read("out.bin"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LargeSectionImage,
    testing::Values(
        LargeSections{"100 bytes short of four buffers", {4 * BUFFER - 100}},
        LargeSections{"3 bytes short of four buffers", {4 * BUFFER - 3}},
        LargeSections{"four buffers", {4 * BUFFER}},
        LargeSections{"3 bytes past four buffers", {4 * BUFFER + 3}},
        LargeSections{"3 bytes short of 65 chunks", {65 * CHUNK - 3}},
        LargeSections{"65 chunks", {65 * CHUNK}},
        LargeSections{"3 bytes past 65 chunks", {65 * CHUNK + 3}},
        // The second section starts in the image after the first, its gap and
        // part of a buffer, and ends short of, at and past the buffers' edge.
        LargeSections{"after another, 3 bytes short of five buffers", {1000, 5 * BUFFER - 1000 - 0x100 - 3}},
        LargeSections{"after another, at five buffers", {1000, 5 * BUFFER - 1000 - 0x100}},
        LargeSections{"after another, 3 bytes past five buffers", {1000, 5 * BUFFER - 1000 - 0x100 + 3}}),
    RowName());

}  // namespace
