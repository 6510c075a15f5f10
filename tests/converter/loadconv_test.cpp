// End-to-end runs of loadconv on small built inputs: the console text, the
// exit status and every file left in the working folder, byte for byte.
#include "cp932.h"
#include "differences.h"
#include "loadconv_expected.h"
#include "object_builder.h"
#include "refused_output.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The usage text expected on standard output: the rows expect it with status 1 for zero, one or
// four arguments and for -h, and with status 0 for --help or /? given alone.
const char USAGE[] =
    "Solvane VR4300,SH-3,SH-4のFerrixが出力したout型ﾌｧｲﾙを\n"
    "Sﾚｺｰﾄﾞ、およびﾊﾞｲﾅﾘのﾌｧｲﾙに変換するﾌﾟﾛｸﾞﾗﾑ\n"
    "\n"
    "形式 : loadconv  out型入力ﾌｧｲﾙ  Sﾚｺｰﾄﾞ型出力ﾌｧｲﾙ [ﾊﾞｲﾅﾘ出力ﾌｧｲﾙ]\n"
    "(注) ﾊﾞｲﾅﾘ出力ﾌｧｲﾙのみ必要な場合は、Sﾚｺｰﾄﾞ型出力ﾌｧｲﾙの指定を nul にします。\n"
    "(例)\n"
    "  1. sample.outをSﾚｺｰﾄﾞのﾌｧｲﾙsample.sに変換する。\n"
    "       loadconv sample.out sample.s\n"
    "  2. sample.outをSﾚｺｰﾄﾞのﾌｧｲﾙsample.sとﾊﾞｲﾅﾘのﾌｧｲﾙsample.binに変換する。\n"
    "       loadconv sample.out sample.s sample.bin\n"
    "  3. sample.outをﾊﾞｲﾅﾘのﾌｧｲﾙsample.binに変換する。\n"
    "       loadconv sample.out nul sample.bin\n";

const std::string S0_OUT = srec(0, 0, "out.s");

// Gap bytes of the binary image: count bytes of 0xFF, placed wherever the image has to reach a
// later section's address.
std::string fill(std::size_t count) { return std::string(count, '\xFF'); }

// One row of the parameterised test: the input written as in.out, the arguments, and everything
// the run must print, return and leave behind, all checked in PrintsExitsAndWritesExactly.
struct Case {
    std::string what;
    std::string input;  // stored as in.out, which must stay as it is
    std::vector<std::string> arguments;
    std::string output;  // expected standard output, as UTF-8
    // Compared with the run's exit status; the rows use 0 for success, 1 for wrong usage, and 2 or
    // 3 for the failures they provoke.
    int status;
    // Every file the run must leave in the working folder besides in.out.
    std::map<std::string, std::string> files;
    // Handed to reason_to_skip before the run; the rows that write to /dev/full are marked
    // HostOnly::full_device, and a non-null reason skips the row.
    HostOnly host_only = HostOnly::no;
    std::string errors = {};  // expected standard error, code page 932 bytes
};

// Shows a row in gtest's messages by its name alone rather than by its input bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// The warnings after a refused input: its length where it is shorter than
// a header, and what an ELF file with a class or data encoding of 0 is.
std::string short_file_warning(unsigned length, unsigned header)
{
    // Example: the first 15 bytes of an ELF file give short_file_warning(15, 16), and a 51-byte
    // file, one short of the 52-byte ELF header, gives (51, 52). The text goes through cp932
    // because standard error is compared as code page 932 bytes.
    return cp932("WARNING : 入力ﾌｧｲﾙは" + std::to_string(length) + "ﾊﾞｲﾄしかなく、" + std::to_string(header) +
                 "ﾊﾞｲﾄのﾍｯﾀﾞに足りません。\n");
}
// Expected by both the class-0 row and the encoding-0 row, which differ only in their error line.
const std::string DAMAGED_ELF_WARNING = cp932("WARNING : ELFﾍｯﾀﾞのｸﾗｽかﾃﾞｰﾀ形式のﾊﾞｲﾄが0で、ﾌｧｲﾙが壊れています。\n");

// ---- ELF inputs ----

// .text holds 00 01 02 03 at 0x8C010000; .bss has no contents in the file.
ElfFile small_elf()
{
    ElfFile file;
    // .text gets file offset 0x34, right after the 52-byte header. .bss, of type SHT_NOBITS, takes
    // no bytes in the file, so it shares offset 0x38 with the name table in the listing and is
    // never marked loadable.
    file.sections = {
        {.name = ".text", .addr = 0x8C010000, .contents = counting_bytes(4)},
        {.name = ".bss", .type = SHT_NOBITS, .flags = SHF_ALLOC | SHF_WRITE, .addr = 0x8C010010,
         .size = 0x10},
    };
    return file;
}

// Takes the file by value, applies change to the copy and returns it, so a row can alter one field
// of a fresh small_elf with a capture-less lambda.
ElfFile changed(ElfFile file, void (*change)(ElfFile&))
{
    change(file);
    return file;
}

// What loadconv prints before it reads the section headers; the rows that fail after that point
// expect this text followed by their error line.
const std::string SMALL_ELF_HEAD = ELF_FORMAT + entry_line(0x8C010000);
const std::string SMALL_ELF_LISTING = SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING +
                                      " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
                                      " 1   : * 0x00000034 0x8C010000 0x00000004 \".text\"\n"
                                      " 2   :   0x00000038 0x8C010010 0x00000010 \".bss\"\n"
                                      " 3   :   0x00000038 0x00000000 0x00000016 \".shstrtab\"\n";
const std::string SMALL_ELF_TEXT_LINE = " \".text\"\t: 0x8C010000～0x8C010003  0x00000004[ﾊﾞｲﾄ]\n";
// A worked checksum: the S3 bytes 09 8C 01 00 00 00 01 02 03 sum to 0x9C, and the checksum is its
// complement, 0x63. The count 09 is 4 address bytes, 4 data bytes and the checksum. The S7 bytes
// 05 8C 01 00 00 sum to 0x92, giving 0x6D.
const std::string SMALL_ELF_SREC = S0_OUT + "S3098C0100000001020363\r\n" + "S7058C0100006D\r\n";
// The whole console text of a run with only an S-record file; the binary rows add BINARY_PASS and
// the .text range line a second time.
const std::string SMALL_ELF_RUN = SMALL_ELF_LISTING + SREC_PASS + SMALL_ELF_TEXT_LINE;

// Loadable sections in the given order; addresses and sizes as given.
ElfFile elf_with(std::vector<std::pair<std::uint32_t, std::size_t>> sections)
{
    ElfFile file;
    // Each section's counting bytes start 0x40 above the previous section's and wrap in an
    // unsigned char, so A starts at 0x00, B at 0x40, C at 0x80, D at 0xC0 and E at 0x00 again;
    // image_case computes the same starts.
    unsigned char first = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        file.sections.push_back({.name = std::string(1, static_cast<char>('A' + i)),
                                 .addr = sections[i].first,
                                 .contents = counting_bytes(sections[i].second, first)});
        first = static_cast<unsigned char>(first + 0x40);
    }
    return file;
}

std::vector<Case> argument_and_file_cases()
{
    // Every row reads the same small ELF file and differs only in its arguments, so these rows
    // test argument handling and the choice and opening of the outputs.
    const std::string input = build_elf(small_elf());
    // An output that names the input, or the other output under another spelling, is refused along
    // with the warning names_input or names_other_output gives. When both outputs name out.s, the
    // refusal comes at the S-record pass and no file is left. The /dev/full rows need a full
    // device. NuL shows that nul is matched in any case. The 255-byte name of 250 h plus .srec
    // gives the 252-byte header text of 250 h plus .s, cut to SREC_MAX_HEADER_TEXT.
    return {
        {"usage without arguments", input, {}, USAGE, 1, {}},
        {"usage with one argument", input, {"in.out"}, USAGE, 1, {}},
        {"usage with four arguments", input, {"in.out", "a.s", "b.bin", "c"}, USAGE, 1, {}},
        {"help asked for", input, {"--help"}, USAGE, 0, {}},
        {"help asked for as on Windows", input, {"/?"}, USAGE, 0, {}},
        {"-h is no request for help", input, {"-h"}, USAGE, 1, {}},
        {"version", input, {"--version"}, "loadconv (romkit) " ROMKIT_VERSION "\n", 0, {}},
        {"--help with another argument is an input name", input, {"--help", "out.s"},
         "ERROR : ﾌｧｲﾙ --help が見つかりません。", 2, {}, HostOnly::no,
         cp932("WARNING : 引数 --help をﾌｧｲﾙ名とします。loadconvのｵﾌﾟｼｮﾝは --help と --version だけです。\n")},
        {"missing input", input, {"missing.out", "out.s"}, "ERROR : ﾌｧｲﾙ missing.out が見つかりません。", 2, {}},
        {"folder as input", input, {".", "out.s"}, "ERROR : ﾌｧｲﾙ . が見つかりません。", 2, {}},
        {"S-record file cannot be created", input, {"in.out", "none/out.s"},
         SMALL_ELF_LISTING + SREC_PASS + cannot_open_output("none/out.s"), 2, {}},
        {"S-record file is the input under another name", input, {"in.out", "./in.out"},
         SMALL_ELF_LISTING + SREC_PASS + cannot_open_output("./in.out"), 2, {}, HostOnly::no,
         names_input("./in.out", "in.out")},
        {"S-record file on a full disk", input, {"in.out", "/dev/full"}, SMALL_ELF_RUN + OUTPUT_ERROR, 2, {},
         HostOnly::full_device},
        {"binary file cannot be created", input, {"in.out", "out.s", "none/out.bin"},
         SMALL_ELF_RUN + BINARY_PASS + cannot_open_output("none/out.bin"), 2,
         {{"out.s", SMALL_ELF_SREC}}},
        {"binary file is the input", input, {"in.out", "out.s", "in.out"},
         SMALL_ELF_RUN + BINARY_PASS + cannot_open_output("in.out"), 2,
         {{"out.s", SMALL_ELF_SREC}}, HostOnly::no, names_input("in.out", "in.out")},
        {"binary file is the S-record file", input, {"in.out", "out.s", "./out.s"},
         SMALL_ELF_LISTING + SREC_PASS + cannot_open_output("out.s"), 2, {}, HostOnly::no,
         names_other_output("out.s", "./out.s")},
        {"binary file on a full disk", input, {"in.out", "out.s", "/dev/full"},
         SMALL_ELF_RUN + BINARY_PASS + SMALL_ELF_TEXT_LINE + OUTPUT_ERROR, 2, {{"out.s", SMALL_ELF_SREC}},
         HostOnly::full_device},
        {"S-record file and binary file", input, {"in.out", "out.s", "out.bin"},
         SMALL_ELF_RUN + BINARY_PASS + SMALL_ELF_TEXT_LINE, 0,
         {{"out.s", SMALL_ELF_SREC}, {"out.bin", counting_bytes(4)}}},
        {"binary file only, with nul in any case", input, {"in.out", "NuL", "out.bin"},
         SMALL_ELF_RUN + BINARY_PASS + SMALL_ELF_TEXT_LINE, 0, {{"out.bin", counting_bytes(4)}}},
        {"header text cut to 252 bytes", input, {"in.out", std::string(250, 'h') + ".srec"},
         SMALL_ELF_RUN, 0,
         {{std::string(250, 'h') + ".srec", srec(0, 0, std::string(250, 'h') + ".s") +
                                                "S3098C0100000001020363\r\nS7058C0100006D\r\n"}}},
    };
}

std::vector<Case> elf_failure_cases()
{
    // The unchanged file, cut short by the rows that test the reads of the identification, the
    // header and the section header table.
    const std::string elf = build_elf(small_elf());
    // Builds small_elf with the one field changed that each failure row names.
    auto with = [](void (*change)(ElfFile&)) { return build_elf(changed(small_elf(), change)); };
    const std::string head = SMALL_ELF_HEAD;
    // The 102-header row also puts the table at 2^31, where a seek would fail; it expects the
    // buffer error, which shows the count is checked before any seek. The two section-contents
    // rows fail at different points. At 2^31 the seek fails after out.s has its S0 record. At
    // 0x10000 the seek passes and the read fails, and because the S-record file there is nul, no
    // file is left.
    return {
        {"fewer than 16 bytes", elf.substr(0, 15), {"in.out", "out.s"}, HEADER_READ_ERROR, 2, {}, HostOnly::no,
         short_file_warning(15, 16)},
        {"ELF class 0", with([](ElfFile& f) { f.elf_class = 0; }), {"in.out", "out.s"},
         "ERROR : ELF Invalid class", 3, {}, HostOnly::no, DAMAGED_ELF_WARNING},
        {"64-bit ELF", with([](ElfFile& f) { f.elf_class = 2; }), {"in.out", "out.s"},
         "ERROR : 64ﾋﾞｯﾄELFは扱えません。", 3, {}, HostOnly::no,
         cp932("WARNING : SHのELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。\n")},
        {"ELF data encoding 0", with([](ElfFile& f) { f.encoding = 0; }), {"in.out", "out.s"},
         "ERROR : ELF Invalid data encoding", 3, {}, HostOnly::no, DAMAGED_ELF_WARNING},
        {"little-endian ELF", with([](ElfFile& f) { f.encoding = 1; }), {"in.out", "out.s"},
         "ERROR : ﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELFは扱えません。", 3, {}, HostOnly::no,
         // The builder's fields stay big-endian: read little-endian, the
         // machine is 0x2A00.
         cp932("WARNING : ﾏｼﾝ番号10752のELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。\n")},
        {"ELF header cut short", elf.substr(0, 51), {"in.out", "out.s"}, ELF_HEADER_READ_ERROR, 2, {}, HostOnly::no,
         short_file_warning(51, 52)},
        {"relocatable ELF", with([](ElfFile& f) { f.type = 1; }), {"in.out", "out.s"},
         "ERROR : 実行型のELF型ﾌｧｲﾙではありません。", 2, {}, HostOnly::no,
         cp932("WARNING : ﾘﾛｹｰﾀﾌﾞﾙ(.o)のELF型ﾌｧｲﾙです。先にﾘﾝｸして実行型ﾌｧｲﾙにします。\n")},
        // MIPS (8): refused alike, and a warning says which road a VR4300
        // program takes.
        {"ELF for another processor", with([](ElfFile& f) { f.machine = 8; }), {"in.out", "out.s"},
         "ERROR : SHのELF型ﾌｧｲﾙではありません。", 2, {}, HostOnly::no,
         cp932("WARNING : MIPSのELF型ﾌｧｲﾙです。VR4300にはECOFF型ﾌｧｲﾙか、objcopyで作ったSﾚｺｰﾄﾞを使います"
               "(loadconvのﾏﾆｭｱﾙ \"VR4300 PROGRAMS FROM GCC\")。\n")},
        {"section header size 32", with([](ElfFile& f) { f.shentsize = 32; }), {"in.out", "out.s"},
         head + "ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞのｻｲｽﾞが正しくない？", 3, {}},
        {"no section headers", with([](ElfFile& f) { f.shnum = 0; }), {"in.out", "out.s"},
         head + "ERROR : ｾｸｼｮﾝ数がｾﾞﾛ？", 3, {}},
        // Refused before any seek: the table offset would fail its seek.
        {"102 section headers", with([](ElfFile& f) { f.shnum = 102; f.shoff = 0x80000000; }),
         {"in.out", "out.s"}, head + "ERROR : 全部のELF32ｾｸｼｮﾝ･ﾍｯﾀﾞがﾊﾞｯﾌｧに読込めません。", 2, {}},
        {"section header table at 2^31", with([](ElfFile& f) { f.shoff = 0x80000000; }), {"in.out", "out.s"},
         head + "ERROR : fseek失敗(1)", 2, {}},
        {"section header table cut short", elf.substr(0, elf.size() - 1), {"in.out", "out.s"},
         head + ELF_SECTION_HEADERS_READ_ERROR, 2, {}},
        {"section header table beyond the end", with([](ElfFile& f) { f.shoff = 0x10000; }),
         {"in.out", "out.s"}, head + ELF_SECTION_HEADERS_READ_ERROR, 2, {}},
        {"name table index on program data", with([](ElfFile& f) { f.shstrndx = 1; }), {"in.out", "out.s"},
         head + "ERROR : 文字列ﾃｰﾌﾞﾙでない。", 3, {}},
        {"name table index past the headers", with([](ElfFile& f) { f.shstrndx = 0xFFFF; }), {"in.out", "out.s"},
         head + "ERROR : 文字列ﾃｰﾌﾞﾙでない。", 3, {}},
        {"name table of another type", with([](ElfFile& f) { f.names_type = SHT_PROGBITS; }),
         {"in.out", "out.s"}, head + "ERROR : 文字列ﾃｰﾌﾞﾙでない。", 3, {}},
        {"name table of 4096 bytes", with([](ElfFile& f) { f.names_size = 4096; }), {"in.out", "out.s"},
         head + "ERROR : 文字列ﾃｰﾌﾞﾙがﾊﾞｯﾌｧに読込めません。", 2, {}},
        {"name table at 2^31", with([](ElfFile& f) { f.names_offset = 0x80000000; }), {"in.out", "out.s"},
         head + "ERROR : fseek失敗(2)", 2, {}},
        {"name table beyond the end", with([](ElfFile& f) { f.names_offset = 0x10000; }), {"in.out", "out.s"},
         head + ELF_NAME_TABLE_READ_ERROR, 2, {}},
        {"section contents at 2^31", with([](ElfFile& f) { f.sections[0].offset = 0x80000000; }),
         {"in.out", "out.s"},
         ELF_FORMAT + entry_line(0x8C010000) + ELF_ANALYSIS + HEADING +
             " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
             " 1   : * 0x80000000 0x8C010000 0x00000004 \".text\"\n"
             " 2   :   0x00000038 0x8C010010 0x00000010 \".bss\"\n"
             " 3   :   0x00000038 0x00000000 0x00000016 \".shstrtab\"\n" +
             SREC_PASS + " \".text\"\t: ERROR : fseek失敗(3)",
         2, {{"out.s", S0_OUT}}},
        // The seek beyond the end passes; the read after it fails.
        {"section contents beyond the end, S-record file nul",
         with([](ElfFile& f) { f.sections[0].offset = 0x10000; }), {"in.out", "nul", "out.bin"},
         ELF_FORMAT + entry_line(0x8C010000) + ELF_ANALYSIS + HEADING +
             " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
             " 1   : * 0x00010000 0x8C010000 0x00000004 \".text\"\n"
             " 2   :   0x00000038 0x8C010010 0x00000010 \".bss\"\n"
             " 3   :   0x00000038 0x00000000 0x00000016 \".shstrtab\"\n" +
             SREC_PASS + " \".text\"\t: " + SECTION_READ_ERROR,
         2, {}},
    };
}

std::vector<Case> elf_layout_cases()
{
    std::vector<Case> cases;

    {
        ElfFile odd = small_elf();
        // Class 3 and encoding 7 convert exactly as the unchanged small_elf does, so only the
        // class and encoding values the failure rows name are refused.
        odd.elf_class = 3;
        odd.encoding = 7;
        cases.push_back({"class 3 and data encoding 7 pass", build_elf(odd), {"in.out", "out.s"},
                         SMALL_ELF_RUN, 0, {{"out.s", SMALL_ELF_SREC}}});
    }
    {
        // 101 headers: the null one, 99 notes, the name table. Nothing loadable.
        ElfFile file;
        // Entry 0 gives the S7 record S70500000000FA: the bytes 05 00 00 00 00 sum to 5, whose
        // complement is 0xFA.
        file.entry = 0;
        // Counting the null header and the name table, the file has 101 headers, one fewer than
        // the 102 the failure rows refuse.
        std::string listing = listing_line(0, false, 0, 0, 0, "");
        // Name offsets start at 1, after the leading null byte. n1 to n9 take 3 bytes each and n10
        // to n99 take 4 each, so name_at ends at 1 + 27 + 360 = 388.
        std::uint32_t name_at = 1;
        for (int i = 1; i <= 99; ++i) {
            const std::string name = "n" + std::to_string(i);
            file.sections.push_back({.name = name, .type = 7, .flags = SHF_ALLOC});
            // No section has contents, so every header after the null one shows file offset 52,
            // the end of the ELF header. Type 7 sections are not loadable even with SHF_ALLOC, so
            // the image is empty and out.s holds only S0 and S7.
            listing += listing_line(i, false, 52, 0, 0, name);
            name_at += static_cast<std::uint32_t>(name.size() + 1);
        }
        // The name table adds .shstrtab's 10 bytes: 388 + 10 = 398.
        listing += listing_line(100, false, 52, 0, name_at + 10, ".shstrtab");
        cases.push_back({"101 section headers, nothing loadable", build_elf(file), {"in.out", "out.s", "out.bin"},
                         ELF_FORMAT + entry_line(0) + ELF_ANALYSIS + HEADING + listing + SREC_PASS + BINARY_PASS, 0,
                         {{"out.s", S0_OUT + "S70500000000FA\r\n"}, {"out.bin", ""}}});
    }
    {
        // A name table of 4095 bytes fills all of the name area but its last
        // byte; offsets at its end or beyond the area give empty names.
        ElfFile file;
        // Pads the name table to 4095 bytes, which the listing shows as size 0xFFF; one byte more
        // gives the 4096-byte table the failure rows refuse. Both x and y are listed with empty
        // names, and only .text is written.
        file.names_padded_to = 4095;
        file.sections = {
            {.name = ".text", .addr = 0x8C010000, .contents = counting_bytes(4)},
            {.name = "x", .type = 7, .name_offset = 4095},
            {.name = "y", .type = 7, .name_offset = 0xFFFFFFF0},
        };
        cases.push_back({"name table of 4095 bytes, names at and past its end", build_elf(file),
                         {"in.out", "out.s"},
                         SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING +
                             " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
                             " 1   : * 0x00000034 0x8C010000 0x00000004 \".text\"\n"
                             " 2   :   0x00000038 0x00000000 0x00000000 \"\"\n"
                             " 3   :   0x00000038 0x00000000 0x00000000 \"\"\n"
                             " 4   :   0x00000038 0x00000000 0x00000FFF \".shstrtab\"\n" +
                             SREC_PASS + SMALL_ELF_TEXT_LINE,
                         0, {{"out.s", SMALL_ELF_SREC}}});
    }
    {
        // Only program data that occupies memory is written; a section of 33
        // bytes takes two records, one of size 0 none but still its line.
        ElfFile file;
        // The entry 0x8C010004 gives S7058C01000469: the bytes 05 8C 01 00 04 sum to 0x96,
        // complement 0x69.
        file.entry = 0x8C010004;
        // The offsets follow from the sizes. .text at 0x34 runs 0x21 bytes to 0x55, where .empty
        // and .comment start. .comment's 2 bytes end at 0x57, where .data starts, and .data's
        // 0x1388 bytes end at 0x13DF. .empty is loadable but writes no record and no byte.
        // .comment lacks SHF_ALLOC and .bss is SHT_NOBITS, so neither is written.
        file.sections = {
            {.name = ".text", .addr = 0x8C010000, .contents = counting_bytes(33)},
            {.name = ".empty", .flags = SHF_ALLOC, .addr = 0x8C010040},
            {.name = ".comment", .flags = 0x30, .contents = "cc"},
            {.name = ".data", .flags = SHF_ALLOC | SHF_WRITE, .addr = 0x8C010100,
             .contents = counting_bytes(5000, 0x80)},
            {.name = ".bss", .type = SHT_NOBITS, .flags = SHF_ALLOC | SHF_WRITE, .addr = 0x8C011488, .size = 8},
        };
        // The .empty line is spelled out: its end, address + size - 1, is 0x8C01003F, one below
        // its start.
        const std::string ranges = range_line(".text", 0x8C010000, 33) +
                                   " \".empty\"\t: 0x8C010040～0x8C01003F  0x00000000[ﾊﾞｲﾄ]\n" +
                                   range_line(".data", 0x8C010100, 5000);
        // The 33 bytes of .text make one record of 32 bytes and one of 1. In the image, .text ends
        // at 0x8C010021, so 0x100 - 33 = 223 fill bytes reach .data at 0x8C010100. Nothing follows
        // .data's 5000 bytes, since .bss is not written.
        cases.push_back(
            {"record lengths, zero size, section kinds, gaps and a long section", build_elf(file),
             {"in.out", "out.s", "out.bin"},
             ELF_FORMAT + entry_line(0x8C010004) + ELF_ANALYSIS + HEADING +
                 " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
                 " 1   : * 0x00000034 0x8C010000 0x00000021 \".text\"\n"
                 " 2   : * 0x00000055 0x8C010040 0x00000000 \".empty\"\n"
                 " 3   :   0x00000055 0x00000000 0x00000002 \".comment\"\n"
                 " 4   : * 0x00000057 0x8C010100 0x00001388 \".data\"\n"
                 " 5   :   0x000013DF 0x8C011488 0x00000008 \".bss\"\n"
                 " 6   :   0x000013DF 0x00000000 0x0000002C \".shstrtab\"\n" +
                 SREC_PASS + ranges + BINARY_PASS + ranges,
             0,
             {{"out.s", S0_OUT + s3_records(0x8C010000, counting_bytes(33)) +
                            s3_records(0x8C010100, counting_bytes(5000, 0x80)) + "S7058C01000469\r\n"},
              {"out.bin", counting_bytes(33) + fill(0x100 - 33) + counting_bytes(5000, 0x80)}}});
    }
    {
        // A long section whose contents run out in its second block of
        // records: every whole record that did arrive is written first.
        ElfFile file;
        // The header gives 10000 bytes but only 5000 are stored, so the section's read runs on
        // through the name table and the header table to the end of the file. The name table's
        // offset 0x13BC is 0x34 + 5000.
        file.sections = {{.name = ".text", .addr = 0x8C010000, .contents = counting_bytes(5000), .size = 10000}};
        const std::string elf = build_elf(file);
        // The bytes from the section's start to the end of the file. out.s keeps arrived - arrived
        // % 32 of them, the whole 32-byte records, and has no S7 record; the run ends with status
        // 2.
        const std::size_t arrived = elf.size() - 0x34;
        cases.push_back({"section running out in its second block", elf, {"in.out", "out.s"},
                         SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING +
                             " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
                             " 1   : * 0x00000034 0x8C010000 0x00002710 \".text\"\n"
                             " 2   :   0x000013BC 0x00000000 0x00000011 \".shstrtab\"\n" +
                             SREC_PASS + " \".text\"\t: " + SECTION_READ_ERROR,
                         2, {{"out.s", S0_OUT + s3_records(0x8C010000, elf.substr(0x34, arrived - arrived % 32))}}});
    }
    {
        // Sections A (0x100 bytes), B (0x10 bytes) 0x100 after A's end, C right after B.
        const std::string a = counting_bytes(0x100), b = counting_bytes(0x10, 0x40), c = counting_bytes(4, 0x80);
        // The listing lines shared by both rows. B starts 0x100 after A's end at 0x8C010100, and
        // the file offsets follow the sizes: 0x34 + 0x100 = 0x134.
        const std::string listing = SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING +
                                    " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n"
                                    " 1   : * 0x00000034 0x8C010000 0x00000100 \"A\"\n"
                                    " 2   : * 0x00000134 0x8C010200 0x00000010 \"B\"\n";
        const std::string ranges = range_line("A", 0x8C010000, 0x100) + range_line("B", 0x8C010200, 0x10);
        // C at 0x8C010210 starts where B's 16 bytes end, so the image is A, 0x100 fill bytes, then
        // B and C back to back.
        cases.push_back(
            {"gap filled, adjacent sections", build_elf(elf_with({{0x8C010000, 0x100}, {0x8C010200, 0x10},
                                                                  {0x8C010210, 4}})),
             {"in.out", "out.s", "out.bin"},
             listing + " 3   : * 0x00000144 0x8C010210 0x00000004 \"C\"\n" +
                 " 4   :   0x00000148 0x00000000 0x00000011 \".shstrtab\"\n" + SREC_PASS + ranges +
                 range_line("C", 0x8C010210, 4) + BINARY_PASS + ranges + range_line("C", 0x8C010210, 4),
             0,
             {{"out.s", S0_OUT + s3_records(0x8C010000, a) + s3_records(0x8C010200, b) +
                            s3_records(0x8C010210, c) + "S7058C0100006D\r\n"},
              {"out.bin", a + fill(0x100) + b + c}}});
        // C at 0x8C010208 lies inside B, which ends at 0x8C010210. The S-record pass still writes
        // C, but the binary pass stops after B with ADDRESS_GOES_BACK and status 3, so the image
        // holds only A, the fill and B.
        cases.push_back(
            {"address going back", build_elf(elf_with({{0x8C010000, 0x100}, {0x8C010200, 0x10}, {0x8C010208, 4}})),
             {"in.out", "out.s", "out.bin"},
             listing + " 3   : * 0x00000144 0x8C010208 0x00000004 \"C\"\n" +
                 " 4   :   0x00000148 0x00000000 0x00000011 \".shstrtab\"\n" + SREC_PASS + ranges +
                 range_line("C", 0x8C010208, 4) + BINARY_PASS + ranges + ADDRESS_GOES_BACK,
             3,
             {{"out.s", S0_OUT + s3_records(0x8C010000, a) + s3_records(0x8C010200, b) +
                            s3_records(0x8C010208, c) + "S7058C0100006D\r\n"},
              {"out.bin", a + fill(0x100) + b}}});
    }
    {
        // A section of size 0 still moves the running end to its address.
        const std::string a = counting_bytes(4);
        // B, of size 0, moves the running end to 0x8C010100, so the image gets 0x100 - 4 = 0xFC
        // fill bytes after A. C at 0x8C010080 then lies below that end and is refused with status
        // 3, even though it lies past A's bytes.
        cases.push_back(
            {"zero-size section moves the running end",
             build_elf(elf_with({{0x8C010000, 4}, {0x8C010100, 0}, {0x8C010080, 4}})), {"in.out", "nul", "out.bin"},
             SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING + " 0   :   0x00000000 0x00000000 0x00000000 \"\"\n" +
                 " 1   : * 0x00000034 0x8C010000 0x00000004 \"A\"\n" +
                 " 2   : * 0x00000038 0x8C010100 0x00000000 \"B\"\n" +
                 " 3   : * 0x00000038 0x8C010080 0x00000004 \"C\"\n" +
                 " 4   :   0x0000003C 0x00000000 0x00000011 \".shstrtab\"\n" + SREC_PASS +
                 range_line("A", 0x8C010000, 4) + range_line("B", 0x8C010100, 0) + range_line("C", 0x8C010080, 4) +
                 BINARY_PASS + range_line("A", 0x8C010000, 4) + range_line("B", 0x8C010100, 0) +
                 ADDRESS_GOES_BACK,
             3, {{"out.bin", a + fill(0xFC)}}});
    }
    {
        // The constructor and destructor tables are written like program
        // data; the types on either side of them, and a table that occupies
        // no memory, are not.
        ElfFile file;
        // Each kind gets 4 bytes at the next address and file offset, loadable or not. The four
        // loadable kinds therefore lie back to back from 0x8C010000, and the image is their
        // contents joined with no fill.
        std::string listing = listing_line(0, false, 0, 0, 0, ""), ranges, srecords = S0_OUT, image;
        // Types 14, 15 and 16 are the ELF init, fini and preinit array types. Types 13 and 17 on
        // either side, and a type 14 without SHF_ALLOC, are expected to be left out.
        const struct {
            const char* name;
            std::uint32_t type, flags;
            bool loadable;
        } kinds[] = {
            {".text", SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR, true},
            {".init_array", 14, SHF_ALLOC | SHF_WRITE, true},
            {".fini_array", 15, SHF_ALLOC | SHF_WRITE, true},
            {".preinit_array", 16, SHF_ALLOC | SHF_WRITE, true},
            {"type13", 13, SHF_ALLOC, false},
            {"type17", 17, SHF_ALLOC, false},
            {"unplaced_init_array", 14, SHF_WRITE, false},
        };
        // names starts at 11, the leading null byte plus .shstrtab with its terminator; each name
        // then adds its length plus one.
        std::uint32_t offset = 0x34, address = 0x8C010000, names = 1 + 10;
        int index = 1;
        for (const auto& kind : kinds) {
            // Contents start at 0x10 times the section's index, so each section's bytes differ
            // from its neighbours'.
            const std::string contents = counting_bytes(4, static_cast<unsigned>(0x10 * index));
            file.sections.push_back(
                {.name = kind.name, .type = kind.type, .flags = kind.flags, .addr = address, .contents = contents});
            listing += listing_line(index++, kind.loadable, offset, address, 4, kind.name);
            if (kind.loadable) {
                ranges += range_line(kind.name, address, 4);
                srecords += s3_records(address, contents);
                image += contents;
            }
            offset += 4;
            address += 4;
            names += static_cast<std::uint32_t>(std::string(kind.name).size() + 1);
        }
        listing += listing_line(index, false, offset, 0, names, ".shstrtab");
        cases.push_back({"constructor tables written, neighbouring types not", build_elf(file),
                         {"in.out", "out.s", "out.bin"},
                         SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING + listing + SREC_PASS + ranges + BINARY_PASS + ranges,
                         0, {{"out.s", srecords + "S7058C0100006D\r\n"}, {"out.bin", image}}});
    }
    return cases;
}

// ---- the binary image across the top of memory ----

// elf_with(sections) converted to out.s and to the binary file named; the
// image holds the first `written` sections (and the fill given), and when
// that is not all of them the pass stops at the next with the
// backward-address message.
Case image_case(std::string what, const std::vector<std::pair<std::uint32_t, std::size_t>>& sections,
                std::size_t written, const std::string& image, const std::string& binary = "out.bin")
{
    // Every section of elf_with gets a listing line, a range line in the S-record pass and its S3
    // records, because the S-record pass never stops at a backward address. Only the first
    // `written` sections get a range line in the binary pass.
    std::string listing = listing_line(0, false, 0, 0, 0, "");
    std::string ranges, written_ranges, srecords = S0_OUT;
    // File offsets follow the contents from 0x34 on; 0x40 * i & 0xFF matches the starting byte
    // elf_with gives section i.
    std::uint32_t offset = 0x34;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto [address, size] = sections[i];
        const std::string name(1, static_cast<char>('A' + i));
        listing += listing_line(static_cast<int>(i + 1), true, offset, address, static_cast<std::uint32_t>(size), name);
        ranges += range_line(name, address, static_cast<std::uint32_t>(size));
        if (i < written) written_ranges += range_line(name, address, static_cast<std::uint32_t>(size));
        srecords += s3_records(address, counting_bytes(size, static_cast<unsigned>(0x40 * i) & 0xFF));
        offset += static_cast<std::uint32_t>(size);
    }
    // The name table holds 2 bytes for each one-letter name plus 11 more for the leading null and
    // .shstrtab: 15 bytes for two sections.
    listing += listing_line(static_cast<int>(sections.size() + 1), false, offset, 0,
                            static_cast<std::uint32_t>(2 * sections.size() + 11), ".shstrtab");
    // When a section was left out, the binary pass ended at it, which adds ADDRESS_GOES_BACK and
    // status 3.
    const bool stops = written < sections.size();
    std::map<std::string, std::string> files = {{"out.s", srecords + "S7058C0100006D\r\n"}};
    // With nul as the binary name no image file is expected, so rows whose image would take
    // gigabytes of fill can still check whether the last section is taken (status 0) or refused.
    if (binary != "nul") files[binary] = image;
    return {std::move(what), build_elf(elf_with(sections)), {"in.out", "out.s", binary},
            SMALL_ELF_HEAD + ELF_ANALYSIS + HEADING + listing + SREC_PASS + ranges + BINARY_PASS + written_ranges +
                (stops ? ADDRESS_GOES_BACK : ""),
            stops ? 3 : 0, files};
}

// The running end wraps to the bottom of memory once a section reaches
// 2^32: a section below the image's first address follows across the top,
// one at or above it, or one that runs into it, lies over bytes already
// written.
std::vector<Case> across_the_top_cases()
{
    // In the last rows, A is at 0x100. A B at 0xFFFFFFF0 with 0x200 bytes would end at 0x1F0 after
    // the wrap, past A's start, and is refused; with 0x110 bytes it ends exactly at 0x100, so the
    // image spans all 2^32 bytes and B is taken. With A at 0x10, a B of 16 bytes ends at 2^32, and
    // C at 5 runs to 0x15, into A.
    const std::string a = counting_bytes(16), b = counting_bytes(4, 0x40);
    // A at 0xFFFFFFF0 with 16 bytes ends at 2^32, wrapping the running end to 0. B at 8 then lies
    // below A's first address, so 8 fill bytes and B follow, 28 bytes in all. A at 0xFFFFFFF8 ends
    // 8 bytes past the top. A B at 4 falls on those bytes and is refused. A B at 0x10 follows 8
    // fill bytes, and a C at 0xFFFFFFFC, above A's first address, is refused.
    return {
        image_case("image ending at 2^32, then a section inside it", {{0xFFFFFF00, 0x100}, {0xFFFFFF80, 4}}, 1,
                   counting_bytes(0x100)),
        image_case("image ending at 2^32, then a section below its first address", {{0xFFFFFFF0, 16}, {8, 4}}, 2,
                   a + fill(8) + b),
        image_case("size-0 section at the first address after 2^32", {{0xFFFFFFF0, 16}, {0xFFFFFFF0, 0}}, 1, a),
        image_case("size-0 section at the top after 2^32", {{0xFFFFFFF0, 16}, {0xFFFFFFFF, 0}}, 1, a),
        // Just below the first address: almost 4 GiB of fill, which the null
        // device is spared.
        image_case("size-0 section just below the first address after 2^32", {{0xFFFFFFF0, 16}, {0xFFFFFFEF, 0}},
                   2, "", "nul"),
        image_case("section across 2^32, then one below and one above the first address",
                   {{0xFFFFFFF8, 16}, {0x10, 4}, {0xFFFFFFFC, 4}}, 2, a + fill(8) + b),
        image_case("section across 2^32, then one inside its part past the top", {{0xFFFFFFF8, 16}, {4, 4}}, 1, a),
        // The image holds at most 2^32 bytes, counted from its first address:
        // a section that would end past that count has come round onto the
        // image's first bytes. Nearly 4 GiB of fill each, which the null
        // device is spared.
        image_case("section across 2^32 into the first one", {{0x100, 16}, {0xFFFFFFF0, 0x200}}, 1, "", "nul"),
        image_case("section running into the first one after a full wrap", {{0x10, 16}, {0xFFFFFFF0, 16}, {5, 16}},
                   2, "", "nul"),
        image_case("section ending exactly at the first one, 2^32 bytes in all", {{0x100, 16}, {0xFFFFFFF0, 0x110}},
                   2, "", "nul"),
    };
}

// ---- ELF sections at their load addresses ----

// A ROM program's linker stores initialised data in ROM and runs it in RAM:
// A (16 bytes, running at 0x8C010000) and B (8 bytes, running at 0x8C100000)
// are loadable; C (4 bytes at 0x8C100008) is not. Their contents lie at 0x34,
// 0x44 and 0x4C in the file.
const std::string CODE = counting_bytes(16), DATA = counting_bytes(8, 0x40);
// A's run and load address, and B's run address; B's load address comes from the program headers
// each row gives.
constexpr std::uint32_t CODE_AT = 0x8C010000, DATA_RUNS_AT = 0x8C100000;

ElfFile rom_and_ram_elf(std::vector<ElfSegment> segments)
{
    // C has no SHF_ALLOC, so it is never loadable and always lists at its run address, 0x8C100008;
    // B's listed address is what these rows test.
    ElfFile file;
    file.entry = CODE_AT;
    file.sections = {
        {.name = "A", .addr = CODE_AT, .contents = CODE},
        {.name = "B", .flags = SHF_ALLOC | SHF_WRITE, .addr = DATA_RUNS_AT, .contents = DATA},
        {.name = "C", .flags = 0, .addr = DATA_RUNS_AT + 8, .contents = counting_bytes(4, 0x80)},
    };
    file.segments = std::move(segments);
    return file;
}

// Loads A where it runs: offset 0x34 is A's file offset, and both of its addresses are CODE_AT.
const ElfSegment CODE_SEGMENT = {.offset = 0x34, .vaddr = CODE_AT, .paddr = CODE_AT, .filesz = 16, .memsz = 16};
// B and C in the file, with room for more variables in memory; stored right
// after A.
const ElfSegment DATA_SEGMENT = {
    .offset = 0x44, .vaddr = DATA_RUNS_AT, .paddr = CODE_AT + 16, .filesz = 12, .memsz = 0x20};

// The same pattern as changed: a copy of the segment with one change applied.
ElfSegment segment_with(ElfSegment segment, void (*change)(ElfSegment&))
{
    change(segment);
    return segment;
}

// The run of loadconv on a rom_and_ram_elf file whose B is expected at
// data_at, in the S-records and, when asked for, in the binary image.
Case placed_case(std::string what, const ElfFile& file, std::uint32_t data_at, bool binary = false)
{
    // B's range line in both passes shows data_at, the address it is written at; C lists at its
    // run address whatever the segments say.
    const std::string ranges = range_line("A", CODE_AT, 16) + range_line("B", data_at, 8);
    std::string output = ELF_FORMAT + entry_line(CODE_AT) + ELF_ANALYSIS + HEADING +
                         listing_line(0, false, 0, 0, 0, "") + listing_line(1, true, 0x34, CODE_AT, 16, "A") +
                         listing_line(2, true, 0x44, data_at, 8, "B") +
                         listing_line(3, false, 0x4C, DATA_RUNS_AT + 8, 4, "C") +
                         listing_line(4, false, 0x50, 0, 0x11, ".shstrtab") + SREC_PASS + ranges;
    std::map<std::string, std::string> files = {
        {"out.s", S0_OUT + s3_records(CODE_AT, CODE) + s3_records(data_at, DATA) + "S7058C0100006D\r\n"}};
    std::vector<std::string> arguments = {"in.out", "out.s"};
    if (binary) {
        arguments.push_back("out.bin");
        output += BINARY_PASS + ranges;
        // The fill between A's end and B is data_at - CODE_AT - 16 bytes. The rows ask for the
        // image only where B follows A directly, so the fill is empty rather than the 0xEFFF0
        // bytes up to DATA_RUNS_AT.
        files["out.bin"] = CODE + fill(data_at - CODE_AT - 16) + DATA;
    }
    return {std::move(what), build_elf(file), arguments, output, 0, files};
}

std::vector<Case> load_address_cases()
{
    // Read together, the rows show when a segment places B. Segments of another type are skipped.
    // A segment must hold B's 8 bytes whole, both in the file and in memory, at the same distance
    // from its start in each. The first segment that holds B decides, and B goes to paddr plus
    // that distance; otherwise B stays at its run address.
    std::vector<Case> cases = {
        placed_case("data stored after the code", rom_and_ram_elf({CODE_SEGMENT, DATA_SEGMENT}), CODE_AT + 16, true),
        placed_case("load address equal to the run address",
                    rom_and_ram_elf({CODE_SEGMENT, segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.paddr = s.vaddr; })}),
                    DATA_RUNS_AT),
        // Each field's end summed in 32 bits would wrap below the section.
        placed_case("segment reaching past 2^32",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.filesz = s.memsz = 0xFFFFFFF0; })}),
                    CODE_AT + 16),
        placed_case("first of two segments decides",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.filesz = s.memsz = 8; }),
                                     segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.paddr = 0x8C020000; })}),
                    CODE_AT + 16),
        placed_case("segment of another type skipped",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.type = PT_NOTE; s.paddr = 0x8C020000; }),
                                     DATA_SEGMENT}),
                    CODE_AT + 16),
        placed_case("section 4 bytes into its segment",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) {
                        // The segment now starts 4 bytes before B in both the file and memory,
                        // with its load address 4 below CODE_AT + 16, so B lands at paddr + 4 =
                        // CODE_AT + 16 again.
                        s.offset -= 4; s.vaddr -= 4; s.paddr -= 4; s.filesz += 4; })}),
                    CODE_AT + 16),
        // At 4 bytes from the segment's start in the file, 8 in memory.
        placed_case("segment holding the section elsewhere in memory than in the file",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.offset = 0x40; s.vaddr -= 8; })}),
                    DATA_RUNS_AT),
        placed_case("segment one byte short in the file",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.filesz = 7; })}), DATA_RUNS_AT),
        placed_case("segment one byte short in memory",
                    rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.memsz = 7; })}), DATA_RUNS_AT),
    };
    // Tables that cannot be read whole, or not as 32-byte entries, move nothing.
    ElfFile beyond = rom_and_ram_elf({CODE_SEGMENT, DATA_SEGMENT});
    // A table at 0x10000 lies past the end of the file, so its read fails. Like the seek to 2^31,
    // the cut table and the 56-byte entries below, this leaves B at its run address while the run
    // still succeeds.
    beyond.phoff = 0x10000;
    cases.push_back(placed_case("program headers beyond the end of the file", beyond, DATA_RUNS_AT));
    ElfFile far = beyond;
    far.phoff = 0x80000000;
    cases.push_back(placed_case("program headers at 2^31", far, DATA_RUNS_AT));
    ElfFile cut = rom_and_ram_elf({CODE_SEGMENT, DATA_SEGMENT});
    const std::string whole = build_elf(cut);
    cut.cut_at = whole.size() - 1;
    cases.push_back(placed_case("program header table cut short", cut, DATA_RUNS_AT));
    ElfFile wide = rom_and_ram_elf({DATA_SEGMENT, CODE_SEGMENT});
    // With entries declared 56 bytes wide, neither segment moves B, whatever their order.
    wide.phentsize = 56;
    cases.push_back(placed_case("program header entries of 56 bytes", wide, DATA_RUNS_AT));

    // e_phnum 0xFFFF (PN_XNUM): the count is sh_info of section header 0.
    // A count the file cannot hold moves nothing.
    for (const auto& [count, data_at] : {std::pair{2u, CODE_AT + 16}, std::pair{3u, DATA_RUNS_AT},
                                         std::pair{0xFFFFFFFFu, DATA_RUNS_AT}}) {
        ElfFile file = rom_and_ram_elf({CODE_SEGMENT, DATA_SEGMENT});
        // e_phnum 0xFFFF sends the count to section header 0. A count of 2 matches the two
        // segments the file holds, so B moves. Counts of 3 and 0xFFFFFFFF ask for more entries
        // than the file holds, so B stays at its run address.
        file.phnum = 0xFFFF;
        file.null_header_info = count;
        char what[80];
        std::snprintf(what, sizeof what, "program header count 0x%X in section header 0", count);
        cases.push_back(placed_case(what, file, data_at));
    }

    // Tables read in more than one batch: the segment that decides is the
    // last entry, at the end of the first batch, alone in the second, or at
    // the end of the second.
    for (std::size_t entries : {128u, 129u, 256u}) {
        // Every entry between the first and the last is a PT_NOTE, which is skipped, and the
        // first, CODE_SEGMENT, holds only A, so only the last entry can place B after A.
        std::vector<ElfSegment> segments(entries, ElfSegment{.type = PT_NOTE});
        segments.front() = CODE_SEGMENT;
        segments.back() = DATA_SEGMENT;
        cases.push_back(placed_case("data segment last of " + std::to_string(entries) + " program headers",
                                    rom_and_ram_elf(segments), CODE_AT + 16, true));
    }

    {
        // B's end in the file, summed in 32 bits, would wrap to 4 and seem to
        // lie inside a segment that holds only its first 8 bytes; it runs to
        // the end of the file, where its read fails after the whole records.
        ElfFile file = rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) {
            s.filesz = 8; s.memsz = 0xFFFFFFF0; })});
        // 0x44 + 0xFFFFFFC0 = 0x100000004, which in 32 bits is 4, below the segment's end in the
        // file at 0x4C; the row expects B left at its run address.
        file.sections[1].size = 0xFFFFFFC0;
        const std::string elf = build_elf(file);
        // The bytes from B's start to the end of the file. out.s keeps their whole 32-byte records
        // after A's record, and the run ends with status 2.
        const std::size_t arrived = elf.size() - 0x44;
        cases.push_back({"section whose end in the file passes 2^32", elf, {"in.out", "out.s"},
                         ELF_FORMAT + entry_line(CODE_AT) + ELF_ANALYSIS + HEADING +
                             listing_line(0, false, 0, 0, 0, "") + listing_line(1, true, 0x34, CODE_AT, 16, "A") +
                             listing_line(2, true, 0x44, DATA_RUNS_AT, 0xFFFFFFC0, "B") +
                             listing_line(3, false, 0x4C, DATA_RUNS_AT + 8, 4, "C") +
                             listing_line(4, false, 0x50, 0, 0x11, ".shstrtab") + SREC_PASS +
                             range_line("A", CODE_AT, 16) + " \"B\"\t: " + SECTION_READ_ERROR,
                         2,
                         {{"out.s", S0_OUT + s3_records(CODE_AT, CODE) +
                                        s3_records(DATA_RUNS_AT, elf.substr(0x44, arrived - arrived % 32))}}});
    }

    // Stored below the end of A: the S-records take it, the binary image
    // refuses it, as it refuses any section going back.
    Case back = placed_case("load address below the previous section",
                            rom_and_ram_elf({segment_with(DATA_SEGMENT, [](ElfSegment& s) { s.paddr = CODE_AT + 8; })}),
                            CODE_AT + 8);
    // B is stored at CODE_AT + 8, inside A's 16 bytes, so the binary pass writes A and refuses B
    // with status 3, leaving only A in the image.
    back.arguments.push_back("out.bin");
    back.output += BINARY_PASS + range_line("A", CODE_AT, 16) + ADDRESS_GOES_BACK;
    back.status = 3;
    back.files["out.bin"] = CODE;
    cases.push_back(back);
    return cases;
}

// ---- COFF and ECOFF inputs ----

// .text at physical 0x80301000 (virtual 0x90301000), an 8-character name,
// and .bss with no contents in the file.
CoffFile small_coff()
{
    // The listing shows .text at its physical address 0x80301000, not its virtual one. .romdata's
    // name has 8 characters. .bss, with no contents, lists at file offset 0 and is not loadable.
    CoffFile file;
    file.sections = {
        {.name = ".text", .paddr = 0x80301000, .vaddr = 0x90301000, .contents = counting_bytes(8)},
        {.name = ".romdata", .paddr = 0x80301008, .contents = counting_bytes(4, 0x40)},
        {.name = ".bss", .paddr = 0x80301010, .size = 0x20},
    };
    return file;
}

// Contents start at 0xA8 = 168, after a 20-byte file header, the 28-byte optional header and three
// 40-byte section headers; .romdata follows .text's 8 bytes at 0xB0.
const std::string SMALL_COFF_LISTING = entry_line(0x80301000) + COFF_ANALYSIS + HEADING +
                                       " 0   : * 0x000000A8 0x80301000 0x00000008 \".text\"\n"
                                       " 1   : * 0x000000B0 0x80301008 0x00000004 \".romdata\"\n"
                                       " 2   :   0x00000000 0x80301010 0x00000020 \".bss\"\n";
const std::string SMALL_COFF_RANGES =
    " \".text\"\t: 0x80301000～0x80301007  0x00000008[ﾊﾞｲﾄ]\n"
    " \".romdata\"\t: 0x80301008～0x8030100B  0x00000004[ﾊﾞｲﾄ]\n";
// S705803010003A: the bytes 05 80 30 10 00 sum to 0xC5, complement 0x3A.
const std::string SMALL_COFF_SREC = S0_OUT + s3_records(0x80301000, counting_bytes(8)) +
                                    s3_records(0x80301008, counting_bytes(4, 0x40)) + "S705803010003A\r\n";

std::vector<Case> coff_cases()
{
    std::vector<Case> cases;
    const std::string coff = build_coff(small_coff());
    const std::string converted = SREC_PASS + SMALL_COFF_RANGES + BINARY_PASS + SMALL_COFF_RANGES;
    const std::map<std::string, std::string> outputs = {
        {"out.s", SMALL_COFF_SREC}, {"out.bin", counting_bytes(8) + counting_bytes(4, 0x40)}};
    // The first 19 bytes of an ELF file with its fourth byte changed to X, so it is not ELF and is
    // one byte short of the 20-byte header read next.
    std::string elx = build_elf(small_elf()).substr(0, 19);
    elx[3] = 'X';

    CoffFile sh = small_coff();
    // Magic 0x0500 gives the COFF format line instead of the ECOFF one, with the same listing and
    // outputs.
    sh.magic = 0x0500;
    CoffFile little = small_coff();
    // This magic is refused with status 3, and the message shows it as 0x6001.
    little.magic = 0x6001;
    CoffFile no_sections = small_coff();
    no_sections.nscns = 0;

    cases.push_back({"ECOFF", coff, {"in.out", "out.s", "out.bin"},
                     ECOFF_FORMAT + SMALL_COFF_LISTING + converted, 0, outputs});
    cases.push_back({"COFF with the same headers", build_coff(sh), {"in.out", "out.s", "out.bin"},
                     COFF_FORMAT + SMALL_COFF_LISTING + converted, 0, outputs});
    cases.push_back(
        {"not ELF, 19 bytes", elx, {"in.out", "out.s"}, AOUT_HEADER_READ_ERROR, 2, {}, HostOnly::no, short_file_warning(19, 20)});
    cases.push_back({"little-endian ECOFF", build_coff(little), {"in.out", "out.s"},
                     "ERROR : 指定ﾌｧｲﾙはこのﾌﾟﾛｸﾞﾗﾑでは扱えません。\n        aoutﾍｯﾀﾞ ﾏｼﾞｯｸ･ﾅﾝﾊﾞｰ = 0x6001", 3,
                     {}, HostOnly::no,
                     cp932("WARNING : ELF、coff、ecoffのどの実行型ﾌｧｲﾙでもありません。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。\n")});
    cases.push_back({"no sections", build_coff(no_sections), {"in.out", "out.s"},
                     ECOFF_FORMAT + "ERROR : ｾｸｼｮﾝ数がｾﾞﾛ？", 3, {}});
    // 47 bytes is one short of the 20-byte header plus the 28-byte optional header.
    cases.push_back({"optional header cut short", coff.substr(0, 47), {"in.out", "out.s"},
                     ECOFF_FORMAT + AOUT_OPTIONAL_HEADER_READ_ERROR, 2, {}});
    {
        CoffFile file = small_coff();
        // With five section headers the contents start at 20 + 28 + 5 × 40 = 248 = 0xF8. The two
        // whole headers before the cut are listed, then the read error follows with status 2.
        file.sections.push_back({.name = "four"});
        file.sections.push_back({.name = "five"});
        // The third header ends one byte early.
        file.cut_at = 20 + 28 + 40 * 3 - 1;
        cases.push_back({"third of five section headers cut short", build_coff(file), {"in.out", "out.s"},
                         ECOFF_FORMAT + entry_line(0x80301000) + COFF_ANALYSIS + HEADING +
                             " 0   : * 0x000000F8 0x80301000 0x00000008 \".text\"\n"
                             " 1   : * 0x00000100 0x80301008 0x00000004 \".romdata\"\n" +
                             COFF_SECTION_HEADER_READ_ERROR,
                         2, {}});
    }
    {
        // Only the start of a long optional header is kept; the section
        // headers are still found right after it.
        CoffFile file = small_coff();
        // With 5000 bytes of optional header the contents start at 20 + 5000 + 120 = 5140 =
        // 0x1414. The entry 0x80301008 still comes through as S7058030100832, whose bytes 05 80 30
        // 10 08 sum to 0xCD.
        file.opthdr = 5000;
        file.entry = 0x80301008;
        cases.push_back({"optional header longer than the work buffer", build_coff(file), {"in.out", "out.s"},
                         ECOFF_FORMAT + entry_line(0x80301008) + COFF_ANALYSIS + HEADING +
                             " 0   : * 0x00001414 0x80301000 0x00000008 \".text\"\n"
                             " 1   : * 0x0000141C 0x80301008 0x00000004 \".romdata\"\n"
                             " 2   :   0x00000000 0x80301010 0x00000020 \".bss\"\n" +
                             SREC_PASS + SMALL_COFF_RANGES,
                         0,
                         {{"out.s", S0_OUT + s3_records(0x80301000, counting_bytes(8)) +
                                        s3_records(0x80301008, counting_bytes(4, 0x40)) + "S7058030100832\r\n"}}});
        // Cut 4500 bytes into the optional header, so its read fails with status 2.
        file.cut_at = 20 + 4500;
        cases.push_back({"long optional header cut short", build_coff(file), {"in.out", "out.s"},
                         ECOFF_FORMAT + AOUT_OPTIONAL_HEADER_READ_ERROR, 2, {}});
    }
    for (std::uint16_t size : {std::uint16_t{0}, std::uint16_t{16}}) {
        // No entry field: the entry address is 0.
        CoffFile file = small_coff();
        file.opthdr = size;
        // Contents start after the file header, the optional header and three 40-byte section
        // headers: 140 = 0x8C for 0 bytes, 156 = 0x9C for 16. Entry 0 gives the S7 record
        // S70500000000FA.
        const std::uint32_t at = 20u + size + 120u;
        char lines[256];
        std::snprintf(lines, sizeof lines,
                      " 0   : * 0x%08X 0x80301000 0x00000008 \".text\"\n"
                      " 1   : * 0x%08X 0x80301008 0x00000004 \".romdata\"\n"
                      " 2   :   0x00000000 0x80301010 0x00000020 \".bss\"\n",
                      at, at + 8);
        cases.push_back({"optional header of " + std::to_string(size) + " bytes", build_coff(file),
                         {"in.out", "out.s"},
                         ECOFF_FORMAT + entry_line(0) + COFF_ANALYSIS + HEADING + lines + SREC_PASS +
                             SMALL_COFF_RANGES,
                         0,
                         {{"out.s", S0_OUT + s3_records(0x80301000, counting_bytes(8)) +
                                        s3_records(0x80301008, counting_bytes(4, 0x40)) + "S70500000000FA\r\n"}}});
    }
    {
        // The smallest optional header that holds the entry field.
        CoffFile file = small_coff();
        // Unlike 16 bytes, 20 bytes hold the entry field, so 0x80301008 reaches S7058030100832;
        // the contents start at 20 + 20 + 120 = 160 = 0xA0.
        file.opthdr = 20;
        file.entry = 0x80301008;
        cases.push_back({"optional header of 20 bytes", build_coff(file), {"in.out", "out.s"},
                         ECOFF_FORMAT + entry_line(0x80301008) + COFF_ANALYSIS + HEADING +
                             " 0   : * 0x000000A0 0x80301000 0x00000008 \".text\"\n"
                             " 1   : * 0x000000A8 0x80301008 0x00000004 \".romdata\"\n"
                             " 2   :   0x00000000 0x80301010 0x00000020 \".bss\"\n" +
                             SREC_PASS + SMALL_COFF_RANGES,
                         0,
                         {{"out.s", S0_OUT + s3_records(0x80301000, counting_bytes(8)) +
                                        s3_records(0x80301008, counting_bytes(4, 0x40)) + "S7058030100832\r\n"}}});
    }
    {
        // 455 names of 8 characters fill the name area but its last byte;
        // even an empty 456th name would need that byte.
        CoffFile file;
        file.opthdr = 0;
        std::string listing;
        for (int i = 0; i < 455; ++i) {
            char name[9];
            // Each name is 8 characters plus its terminator, 9 bytes, and 455 × 9 = 4095. All 455
            // listing lines print before the error, with status 2.
            std::snprintf(name, sizeof name, "sect%04d", i);
            file.sections.push_back({.name = name});
            listing += listing_line(i, false, 0, 0, 0, name);
        }
        file.sections.push_back({.name = ""});
        cases.push_back({"names overflow the name area", build_coff(file), {"in.out", "out.s"},
                         ECOFF_FORMAT + entry_line(0) + COFF_ANALYSIS + HEADING + listing +
                             "ERROR : ｾｸｼｮﾝ名がﾊﾞｯﾌｧに入りきりません。",
                         2, {}});
    }
    return cases;
}

// ---- the runs ----

std::map<std::string, std::string> files_left(const TempDir& folder)
{
    // Reads every entry in the folder except in.out, so a file the row does not expect fails
    // same_files as surely as a missing or different one.
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder.root())) {
        const std::string name = item.path().filename().string();
        if (name != "in.out") files[name] = folder.read(name);
    }
    return files;
}

// No row writes more than a few kilobytes. A fault that would fill gigabytes
// (a gap taken for one of nearly 4 GiB) is stopped by the host at this size,
// the program killed, instead of filling the disk; the children inherit it.
class FileSizeCap {
public:
    FileSizeCap()
    {
        // Lowers only the soft limit, since an unprivileged process cannot raise a lowered hard
        // limit again; the destructor restores the saved pair.
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit capped = saved_;
        // 64 << 20 is 64 MiB, or the hard limit where that is lower.
        capped.rlim_cur = std::min<rlim_t>(saved_.rlim_max, rlim_t{64} << 20);
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit saved_{};
};

class Loadconv : public testing::TestWithParam<Case> {};

TEST_P(Loadconv, PrintsExitsAndWritesExactly)
{
    const Case& c = GetParam();
    // A row marked for a host feature is skipped wherever reason_to_skip gives a reason.
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    TempDir folder;
    folder.write("in.out", c.input);

    // The cap lives only around run_program, so it covers the child, which inherits it, and is
    // lifted before the test reads the files back.
    const RunResult run = [&] {
        const FileSizeCap cap;
        return run_program(LOADCONV, c.arguments, folder.root().string());
    }();

    EXPECT_PRED_FORMAT2(same_console_text, c.output, run.output);
    // Standard error is compared byte for byte only when programs do not run under wine.
    if (!programs_run_under_wine()) {
        EXPECT_PRED_FORMAT2(same_console_bytes, c.errors, run.errors);
    }
    EXPECT_EQ(run.status, c.status);
    // in.out is compared with what was written to it, which catches an output that overwrote the
    // input.
    EXPECT_PRED_FORMAT2(same_file_bytes, c.input, folder.read("in.out")) << "the input was changed";
    EXPECT_PRED_FORMAT2(same_files, c.files, files_left(folder));
}

// Each list of rows is built once when its suite is instantiated, and each row runs as its own
// test, named by RowName.
INSTANTIATE_TEST_SUITE_P(ArgumentsAndFiles, Loadconv, testing::ValuesIn(argument_and_file_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(ElfFailures, Loadconv, testing::ValuesIn(elf_failure_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(ElfLayouts, Loadconv, testing::ValuesIn(elf_layout_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(ImageAcrossTheTop, Loadconv, testing::ValuesIn(across_the_top_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(ElfLoadAddresses, Loadconv, testing::ValuesIn(load_address_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(CoffAndEcoff, Loadconv, testing::ValuesIn(coff_cases()), RowName());

// Sections far apart: 512 MiB of fill between them, written in full.
TEST(LoadconvBinaryImage, FillsAHalfGigabyteGap)
{
    // A ends at 0x80000000 and B starts at 0xA0000000, so the gap is 0x20000000 bytes, 512 MiB.
    // This test runs outside FileSizeCap, whose 64 MiB it would exceed.
    TempDir folder;
    folder.write("in.out", build_elf(elf_with({{0x7FFFFFFC, 4}, {0xA0000000, 4}})));

    const RunResult run = run_program(LOADCONV, {"in.out", "nul", "out.bin"}, folder.root().string());
    ASSERT_EQ(run.status, 0) << run.output;

    std::ifstream image(folder.path("out.bin"), std::ios::binary);
    std::string part(4, '\0');
    image.read(part.data(), 4);
    EXPECT_EQ(part, counting_bytes(4));
    constexpr std::size_t gap = 0x20000000;
    std::vector<char> block(1 << 20);
    std::size_t fill_bytes = 0;
    // Counts the 0xFF bytes in 1 MiB blocks so the gap is never held in memory. The loop stops
    // early if the stream fails, and the count then falls short.
    for (std::size_t left = gap; left > 0 && image;) {
        const std::size_t wanted = std::min(left, block.size());
        image.read(block.data(), static_cast<std::streamsize>(wanted));
        fill_bytes += static_cast<std::size_t>(std::count(block.begin(), block.begin() + image.gcount(), '\xFF'));
        left -= wanted;
    }
    EXPECT_EQ(fill_bytes, gap);
    image.read(part.data(), 4);
    EXPECT_EQ(part, counting_bytes(4, 0x40));
    // The size check makes sure nothing follows B: 4 + 0x20000000 + 4 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.path("out.bin")), gap + 8);
}

}  // namespace
