#include "object_readers.h"
#include "refused_inputs.h"
#include "section_table.h"

#include "platform.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 20;
constexpr std::size_t SECTION_HEADER_SIZE = 40;
constexpr std::size_t SECTION_NAME_SIZE = 8;
constexpr std::uint16_t MAGIC_ECOFF_MIPS = 0x0160;
constexpr std::uint16_t MAGIC_COFF_SH = 0x0500;
// The entry field of the a.out header follows magic, version stamp and the
// text, data and bss sizes.
constexpr std::size_t ENTRY_FIELD_OFFSET = 16;

// Reads the optional header, keeping what fits in work_buffer (the entry
// field is near its start) and passing over the rest, so that the section
// headers are read from where they really begin. False when the file ends
// inside it.
bool read_optional_header(std::FILE* input, std::size_t size)
{
    const std::size_t kept = std::min(size, WORK_BUFFER_SIZE);
    if (std::fread(work_buffer, 1, kept, input) != kept) return false;
    unsigned char discard[256];
    for (std::size_t left = size - kept; left > 0;) {
        const std::size_t part = std::min(left, sizeof discard);
        if (std::fread(discard, 1, part, input) != part) return false;
        left -= part;
    }
    return true;
}

// work_buffer holds the 20-byte file header and the input stands right after
// it.
void read_coff_sections(std::FILE* input);

}  // namespace

void read_coff_object_file(std::FILE* input)
{
    constexpr std::size_t rest = FILE_HEADER_SIZE - IDENT_SIZE;
    const std::size_t read = std::fread(work_buffer + IDENT_SIZE, 1, rest, input);
    if (read != rest) {
        console_printf("ERROR : aoutﾍｯﾀﾞが読込めません。");
        warn_of_short_file(IDENT_SIZE + read, FILE_HEADER_SIZE);
        end_process(2);
    }
    const std::uint16_t magic = get_be16(work_buffer);
    switch (magic) {
    case MAGIC_ECOFF_MIPS:
        console_printf("## ecoff型ﾌｧｲﾙ MIPS ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n");
        break;
    case MAGIC_COFF_SH:
        console_printf("## coff型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n");
        break;
    default:
        console_printf("ERROR : 指定ﾌｧｲﾙはこのﾌﾟﾛｸﾞﾗﾑでは扱えません。\n        aoutﾍｯﾀﾞ ﾏｼﾞｯｸ･ﾅﾝﾊﾞｰ = 0x%.4X",
                       static_cast<unsigned>(magic));
        warn_of_other_kind(work_buffer, FILE_HEADER_SIZE);
        end_process(3);
    }
    read_coff_sections(input);
}

namespace {

void read_coff_sections(std::FILE* input)
{
    const std::int32_t count = get_be16(work_buffer + 2);
    if (count == 0) fail(3, "ERROR : ｾｸｼｮﾝ数がｾﾞﾛ？");
    const std::uint16_t f_opthdr = get_be16(work_buffer + 16);

    if (!read_optional_header(input, f_opthdr)) fail(2, "ERROR : aoutｵﾌﾟｼｮﾅﾙ･ﾍｯﾀﾞが読込めません。");
    // A header too short to hold the entry field gives no entry address.
    entry_address = f_opthdr >= ENTRY_FIELD_OFFSET + 4 ? get_be32(work_buffer + ENTRY_FIELD_OFFSET) : 0;
    console_printf(" 開始ｱﾄﾞﾚｽ = 0x%.8X\n", static_cast<unsigned>(entry_address));
    console_printf("## ｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n");
    allocate_section_table(count);
    print_listing_heading();

    // Names are packed one after another; the last byte of the area is never
    // written, so every name ends inside it.
    std::size_t cursor = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::fread(work_buffer, 1, SECTION_HEADER_SIZE, input) != SECTION_HEADER_SIZE) {
            fail(2, "ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。");
        }
        std::size_t name_length = 0;
        while (name_length < SECTION_NAME_SIZE && work_buffer[name_length] != 0) ++name_length;
        if (cursor + name_length + 1 > NAME_AREA_SIZE - 1) {
            fail(2, "ERROR : ｾｸｼｮﾝ名がﾊﾞｯﾌｧに入りきりません。");
        }
        SectionEntry& entry = section_table.entries[i];
        entry.name = name_area + cursor;
        for (std::size_t k = 0; k < name_length; ++k) name_area[cursor++] = static_cast<char>(work_buffer[k]);
        name_area[cursor++] = '\0';

        entry.mem_addr = get_be32(work_buffer + 8);
        entry.size = get_be32(work_buffer + 16);
        entry.file_offset = get_be32(work_buffer + 20);
        entry.flags = entry.file_offset != 0 ? SECTION_LOADABLE : 0;
        print_listing_line(i);
    }
}

}  // namespace
