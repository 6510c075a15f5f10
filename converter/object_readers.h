// Identification of the input object file and the readers of its section
// headers. Each fills section_table and entry_address and prints the format
// line, the entry line and the section listing, or ends the program with a
// message and the status of the failure.
#pragma once

#include <cstdio>

// The input must be open in binary mode at the start of the file.
void identify_object_file(std::FILE* input);

// ELF32 SH big-endian: work_buffer holds the 52-byte ELF header.
void read_elf32_sections(std::FILE* input);

// Every file that is not ELF: work_buffer holds its first 16 bytes and the
// input stands at offset 16.
void identify_coff_object_file(std::FILE* input);

// COFF SH and ECOFF MIPS, both big-endian: work_buffer holds the 20-byte file
// header and the input stands at offset 20.
void read_coff_sections(std::FILE* input);
