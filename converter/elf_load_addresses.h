// Where an ELF executable's sections are stored, as against where they run.
// A program that runs from ROM keeps its initialised variables in ROM and
// copies them to RAM at start-up: its linker gives such a section a run
// address (sh_addr) in RAM and a load address in ROM, and only the program
// headers say the second. The outputs are what the ROM writer stores, so
// each section goes to the load address.
#pragma once

#include <cstdint>
#include <cstdio>

// The three fields of the ELF header that locate the program header table.
struct ElfProgramHeaderTable {
    std::uint32_t offset;      // e_phoff
    std::uint16_t entry_size;  // e_phentsize
    std::uint32_t count;       // e_phnum, or where it cannot say the count, sh_info of section header 0
};

// Gives every loadable entry of section_table that a loadable segment holds
// the load address of its bytes in that segment (the first such segment
// decides); every other entry keeps its run address. A table that is absent,
// of another entry size, or that cannot be read whole changes nothing and
// says nothing: the run address is then the best there is.
void place_sections_at_load_addresses(std::FILE* input, const ElfProgramHeaderTable& table);
