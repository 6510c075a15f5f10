/*
 * Holds the run-wide state that the object readers fill and the output passes read, with the
 * big-endian field readers, the table's allocation and the section listing. A reader allocates the
 * table once it knows the header count and fills each entry; the listing then prints one line per
 * entry by index.
 */
#include "section_table.h"

#include "platform.h"

#include <cstdio>
#include <cstdlib>

unsigned char work_buffer[WORK_BUFFER_SIZE];
char name_area[NAME_AREA_SIZE];
std::uint32_t entry_address;
SectionTable section_table;

std::uint16_t get_be16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t get_be32(const unsigned char* bytes)
{
    // Bytes 0x12 0x34 0x56 0x78 give 0x12345678; widening each byte to 32 bits before shifting
    // keeps the shift by 24 out of signed int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void allocate_section_table(std::int32_t count)
{
    // Held until the process ends: the passes read it to the last step.
    void* entries = std::calloc(static_cast<std::size_t>(count), sizeof(SectionEntry));
    if (entries == nullptr) fail(4, "ERROR : calloc失敗");
    section_table.entries = static_cast<SectionEntry*>(entries);
    section_table.count = count;
}

void print_listing_heading() { console_printf("Section  FileOffset   MemAddr    Size     Name\n"); }

void print_listing_line(std::int32_t index)
{
    const SectionEntry& entry = section_table.entries[index];
    // A star marks a section whose contents go to the S-record and binary outputs.
    console_printf(" %-3d : %c ", static_cast<int>(index), is_loadable(entry) ? '*' : ' ');
    console_printf("0x%.8X 0x%.8X 0x%.8X ", static_cast<unsigned>(entry.file_offset),
                static_cast<unsigned>(entry.mem_addr), static_cast<unsigned>(entry.size));
    console_printf("\"%s\"\n", entry.name);
}
