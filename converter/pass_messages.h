// What both output passes print for each section, and the failures they
// share; each failure ends the program with its message and status 2.
#pragma once

#include "section_table.h"

#include <cstdint>

// The start of a section's progress line, before its contents are read.
void print_section_name(const SectionEntry& entry);

// The rest of the line once the section is written: its first and last
// address and its size. end: the address just past the section.
void print_section_range(const SectionEntry& entry, std::uint32_t end);

// A chunk of section data could not be read in full.
[[noreturn]] void fail_section_read();

// Output could not be written, or its last bytes not stored at the close.
[[noreturn]] void fail_output();
