// What the object-file readers leave for the output passes: one descriptor
// per section header of the input, the entry address, and the fixed static
// areas that the readers and the passes share.
#pragma once

#include <cstddef>
#include <cstdint>

// Set when the section's contents belong to the S-record and binary outputs.
constexpr std::uint16_t SECTION_LOADABLE = 0x0001;

struct SectionEntry {
    std::uint16_t flags;
    const char* name;  // points into name_area; never owned
    std::uint32_t file_offset;
    std::uint32_t mem_addr;
    std::uint32_t size;
};

// One entry per section header, in the order of the headers in the file.
struct SectionTable {
    SectionEntry* entries;
    std::int32_t count;
};

// Holds the headers during identification and the section data in transit
// afterwards. 4069, not 4096: the kit's own figure, which sets how many ELF
// section headers fit (101) and the chunk size of the binary image.
constexpr std::size_t WORK_BUFFER_SIZE = 4069;
// The section names; its last byte always stays zero, so every name that
// starts inside it also ends inside it.
constexpr std::size_t NAME_AREA_SIZE = 4096;

extern unsigned char work_buffer[WORK_BUFFER_SIZE];
extern char name_area[NAME_AREA_SIZE];
extern std::uint32_t entry_address;
extern SectionTable section_table;

// Multi-byte fields of every accepted format are big-endian; assembling them
// from single bytes keeps the readers the same on any host.
std::uint16_t get_be16(const unsigned char* bytes);
std::uint32_t get_be32(const unsigned char* bytes);

inline bool is_loadable(const SectionEntry& entry) { return (entry.flags & SECTION_LOADABLE) != 0; }

// Allocates the zero-filled table of count entries; ends the program with
// status 4 when the memory is not there.
void allocate_section_table(std::int32_t count);

void print_listing_heading();
void print_listing_line(std::int32_t index);
