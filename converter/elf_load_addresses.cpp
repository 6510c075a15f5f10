#include "elf_load_addresses.h"
#include "section_table.h"

#include "platform.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::uint16_t ELF_PROGRAM_HEADER_SIZE = 32;
constexpr std::uint32_t SEGMENT_TYPE_LOADABLE = 1;  // PT_LOAD

// The table is read this many headers at a time, through one fixed buffer:
// a count may claim up to 2^32 - 1 of them, and a count the file cannot
// hold ends at the file's end, having read no more than the file holds.
constexpr std::size_t PROGRAM_HEADERS_PER_READ = 128;
unsigned char program_headers[PROGRAM_HEADERS_PER_READ * ELF_PROGRAM_HEADER_SIZE];

struct Segment {
    std::uint32_t type;
    std::uint32_t offset;
    std::uint32_t vaddr;
    std::uint32_t paddr;
    std::uint32_t filesz;
    std::uint32_t memsz;
};

Segment segment_at(const unsigned char* header)
{
    return {get_be32(header), get_be32(header + 4), get_be32(header + 8),
            get_be32(header + 12), get_be32(header + 16), get_be32(header + 20)};
}

// The section's bytes lie inside the segment both in the file and in memory,
// at the same distance from the segment's start in each. The ends are summed
// in 64 bits so that no field near 2^32 wraps into a false match.
bool holds(const Segment& segment, const SectionEntry& section)
{
    return segment.type == SEGMENT_TYPE_LOADABLE &&
           segment.offset <= section.file_offset &&
           std::uint64_t{section.file_offset} + section.size <= std::uint64_t{segment.offset} + segment.filesz &&
           segment.vaddr <= section.mem_addr &&
           std::uint64_t{section.mem_addr} + section.size <= std::uint64_t{segment.vaddr} + segment.memsz &&
           section.file_offset - segment.offset == section.mem_addr - segment.vaddr;
}

}  // namespace

void place_sections_at_load_addresses(std::FILE* input, const ElfProgramHeaderTable& table)
{
    if (table.offset == 0 || table.entry_size != ELF_PROGRAM_HEADER_SIZE || table.count == 0) return;
    if (!seek_from_start(input, table.offset)) return;

    // The load addresses found so far; section_table keeps the run addresses
    // until the whole table has been read, so that a table cut short moves
    // nothing. An ELF file has at most 101 section headers.
    constexpr std::size_t MOST_SECTIONS = WORK_BUFFER_SIZE / 40;
    std::uint32_t load_address[MOST_SECTIONS];
    bool placed[MOST_SECTIONS] = {};
    const std::size_t sections = std::min(static_cast<std::size_t>(section_table.count), MOST_SECTIONS);

    for (std::size_t left = table.count; left > 0;) {
        const std::size_t batch = std::min(left, PROGRAM_HEADERS_PER_READ);
        if (std::fread(program_headers, ELF_PROGRAM_HEADER_SIZE, batch, input) != batch) return;
        for (std::size_t h = 0; h < batch; ++h) {
            const Segment segment = segment_at(program_headers + h * ELF_PROGRAM_HEADER_SIZE);
            for (std::size_t i = 0; i < sections; ++i) {
                const SectionEntry& section = section_table.entries[i];
                if (placed[i] || !is_loadable(section) || !holds(segment, section)) continue;
                // Modulo 2^32, as the memory addresses are.
                load_address[i] = segment.paddr + (section.mem_addr - segment.vaddr);
                placed[i] = true;
            }
        }
        left -= batch;
    }
    for (std::size_t i = 0; i < sections; ++i) {
        if (placed[i]) section_table.entries[i].mem_addr = load_address[i];
    }
}
