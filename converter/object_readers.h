// Identification of the input object file and the readers of its headers.
// Each reader fills section_table and entry_address and prints the format
// line, the entry line and the section listing, or ends the program with a
// message and the status of the failure.
#pragma once

#include <cstddef>
#include <cstdio>

// How much of the file is read to tell its format: the ELF identification.
constexpr std::size_t IDENT_SIZE = 16;

// The entry point: reads the first IDENT_SIZE bytes and hands the file to the
// reader of its format. The input must be open in binary mode at the start of
// the file.
void identify_object_file(std::FILE* input);

// ELF32 SH big-endian: work_buffer holds the first IDENT_SIZE bytes, which
// begin with the ELF magic, and the input stands right after them.
void read_elf_object_file(std::FILE* input);

// Every file that is not ELF, taken for COFF SH or ECOFF MIPS, both
// big-endian: work_buffer holds its first IDENT_SIZE bytes and the input
// stands right after them.
void read_coff_object_file(std::FILE* input);
