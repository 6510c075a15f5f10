#include "elf_load_addresses.h"
#include "object_readers.h"
#include "refused_inputs.h"
#include "section_table.h"

#include "platform.h"

#include <cstdint>

namespace {

constexpr std::size_t ELF_HEADER_SIZE = 52;
constexpr std::uint16_t ELF_EXECUTABLE = 2;
constexpr std::uint16_t ELF_MACHINE_SH = 42;
constexpr std::uint16_t ELF_SECTION_HEADER_SIZE = 40;
// e_phnum's value when the program header count does not fit in it: the
// count is then sh_info (offset 28) of section header 0.
constexpr std::uint16_t PROGRAM_HEADER_COUNT_ELSEWHERE = 0xFFFF;  // PN_XNUM
constexpr std::size_t SECTION_HEADER_INFO_AT = 28;
constexpr std::uint32_t SECTION_TYPE_PROGRAM_DATA = 1;
constexpr std::uint32_t SECTION_TYPE_STRING_TABLE = 3;
// The tables of constructor and destructor addresses that today's compilers
// write (.init_array, .fini_array, .preinit_array); the kit's compiler kept
// them in program data (.ctors, .dtors). The start code reads them from ROM.
constexpr std::uint32_t SECTION_TYPE_INIT_ARRAY = 14;
constexpr std::uint32_t SECTION_TYPE_FINI_ARRAY = 15;
constexpr std::uint32_t SECTION_TYPE_PREINIT_ARRAY = 16;
constexpr std::uint32_t SECTION_FLAG_OCCUPIES_MEMORY = 0x2;

// work_buffer holds the 52-byte ELF header.
void read_elf32_sections(std::FILE* input);

// The refusal of an ELF file whose first `read` bytes work_buffer holds:
// its message, then what the file is, then the end of the run.
[[noreturn]] void refuse_elf(std::FILE* input, std::size_t read, int status, const char* message)
{
    console_text(message);
    warn_of_refused_elf(input, read);
    end_process(status);
}

// Types whose contents are stored in the file as they are to be in memory.
// Others that occupy memory are not written: no contents in the file
// (.bss), or contents for the tools, not the target (notes and the like).
bool holds_memory_contents(std::uint32_t sh_type)
{
    return sh_type == SECTION_TYPE_PROGRAM_DATA || sh_type == SECTION_TYPE_INIT_ARRAY ||
           sh_type == SECTION_TYPE_FINI_ARRAY || sh_type == SECTION_TYPE_PREINIT_ARRAY;
}

}  // namespace

void read_elf_object_file(std::FILE* input)
{
    switch (work_buffer[4]) {
    case 0: refuse_elf(input, IDENT_SIZE, 3, "ERROR : ELF Invalid class");
    case 2: refuse_elf(input, IDENT_SIZE, 3, "ERROR : 64ﾋﾞｯﾄELFは扱えません。");
    default: break;
    }
    switch (work_buffer[5]) {
    case 0: refuse_elf(input, IDENT_SIZE, 3, "ERROR : ELF Invalid data encoding");
    case 1: refuse_elf(input, IDENT_SIZE, 3, "ERROR : ﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELFは扱えません。");
    default: break;
    }

    constexpr std::size_t rest = ELF_HEADER_SIZE - IDENT_SIZE;
    const std::size_t read = std::fread(work_buffer + IDENT_SIZE, 1, rest, input);
    if (read != rest) {
        console_printf("ERROR : ELF32ﾍｯﾀﾞが読込めません。");
        warn_of_short_file(IDENT_SIZE + read, ELF_HEADER_SIZE);
        end_process(2);
    }
    if (get_be16(work_buffer + 16) != ELF_EXECUTABLE) {
        refuse_elf(input, ELF_HEADER_SIZE, 2, "ERROR : 実行型のELF型ﾌｧｲﾙではありません。");
    }
    if (get_be16(work_buffer + 18) != ELF_MACHINE_SH) {
        refuse_elf(input, ELF_HEADER_SIZE, 2, "ERROR : SHのELF型ﾌｧｲﾙではありません。");
    }
    console_printf("## ELF32型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n");
    read_elf32_sections(input);
}

namespace {

void read_elf32_sections(std::FILE* input)
{
    entry_address = get_be32(work_buffer + 24);
    console_printf(" 開始ｱﾄﾞﾚｽ = 0x%.8X\n", static_cast<unsigned>(entry_address));

    const std::uint32_t e_shoff = get_be32(work_buffer + 32);
    const std::uint16_t e_shentsize = get_be16(work_buffer + 46);
    const std::uint16_t e_shnum = get_be16(work_buffer + 48);
    const std::uint16_t e_shstrndx = get_be16(work_buffer + 50);
    // Taken now: the section header table is read over the ELF header.
    ElfProgramHeaderTable program_header_table = {
        get_be32(work_buffer + 28), get_be16(work_buffer + 42), get_be16(work_buffer + 44)};

    if (e_shentsize != ELF_SECTION_HEADER_SIZE) {
        fail(3, "ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞのｻｲｽﾞが正しくない？");
    }
    const std::int32_t count = e_shnum;
    if (count == 0) fail(3, "ERROR : ｾｸｼｮﾝ数がｾﾞﾛ？");
    if (std::uint32_t{e_shentsize} * e_shnum >= WORK_BUFFER_SIZE) {
        fail(2, "ERROR : 全部のELF32ｾｸｼｮﾝ･ﾍｯﾀﾞがﾊﾞｯﾌｧに読込めません。");
    }
    if (!seek_from_start(input, e_shoff)) fail(2, "ERROR : fseek失敗(1)");
    // The table goes over the ELF header, whose fields are all taken by now.
    if (std::fread(work_buffer, e_shentsize, e_shnum, input) != e_shnum) {
        fail(2, "ERROR : ELF32ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。");
    }

    if (program_header_table.count == PROGRAM_HEADER_COUNT_ELSEWHERE) {
        program_header_table.count = get_be32(work_buffer + SECTION_HEADER_INFO_AT);
    }

    // An index outside the table names no header that was read: such a file
    // has no usable name table.
    if (e_shstrndx >= e_shnum) fail(3, "ERROR : 文字列ﾃｰﾌﾞﾙでない。");
    const unsigned char* names_header = work_buffer + std::size_t{e_shstrndx} * e_shentsize;
    if (get_be32(names_header + 4) != SECTION_TYPE_STRING_TABLE) {
        fail(3, "ERROR : 文字列ﾃｰﾌﾞﾙでない。");
    }
    // One byte short of the area, so that the last byte stays zero.
    const std::uint32_t names_size = get_be32(names_header + 20);
    if (names_size >= NAME_AREA_SIZE) fail(2, "ERROR : 文字列ﾃｰﾌﾞﾙがﾊﾞｯﾌｧに読込めません。");
    if (!seek_from_start(input, get_be32(names_header + 16))) fail(2, "ERROR : fseek失敗(2)");
    if (std::fread(name_area, 1, names_size, input) != names_size) {
        fail(2, "ERROR : ELF32ｾｸｼｮﾝﾍｯﾀﾞの文字列ﾃｰﾌﾞﾙが読込めません。");
    }

    console_printf("## ELF32のｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n");
    allocate_section_table(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const unsigned char* header = work_buffer + static_cast<std::size_t>(i) * e_shentsize;
        const std::uint32_t sh_name = get_be32(header);
        const std::uint32_t sh_type = get_be32(header + 4);
        const std::uint32_t sh_flags = get_be32(header + 8);
        SectionEntry& entry = section_table.entries[i];
        entry.flags = 0;
        if (holds_memory_contents(sh_type) && (sh_flags & SECTION_FLAG_OCCUPIES_MEMORY) != 0) {
            entry.flags |= SECTION_LOADABLE;
        }
        // A name offset beyond the area gives the empty name at its last byte.
        entry.name = sh_name < NAME_AREA_SIZE ? name_area + sh_name : name_area + NAME_AREA_SIZE - 1;
        entry.mem_addr = get_be32(header + 12);
        entry.file_offset = get_be32(header + 16);
        entry.size = get_be32(header + 20);
    }
    place_sections_at_load_addresses(input, program_header_table);

    print_listing_heading();
    for (std::int32_t i = 0; i < count; ++i) print_listing_line(i);
}

}  // namespace
