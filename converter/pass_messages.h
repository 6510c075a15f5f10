// What both output passes print for each section, and the failures they
// share; each failure ends the program with its message and status 2.
#pragma once

#include "section_table.h"

#include <cstdint>
#include <cstdio>

// The start of a section's progress line, before its contents are read.
void print_section_name(const SectionEntry& entry);

// The rest of the line once the section is written: its first and last
// address and its size. end: the address just past the section.
void print_section_range(const SectionEntry& entry, std::uint32_t end);

// Ends the run on a failure found while output is being written (a section
// that cannot be sought or read, sections out of order): the output file is
// to hold what was written before it, so the bytes still waiting in the
// stream's buffer are stored first. When they cannot be (a full disk), the
// file does not hold it, and the output error is reported instead, with its
// status: the message names what went wrong with the file the user gets.
[[noreturn]] void fail_keeping_output(std::FILE* output, int status, const char* message);

// A chunk of section data could not be read in full; ends the run as
// fail_keeping_output does.
[[noreturn]] void fail_section_read(std::FILE* output);

// Output could not be written, or its last bytes not stored at the close.
[[noreturn]] void fail_output();
