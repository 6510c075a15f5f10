// What loadconv says about an input it refuses, after the refusal itself:
// what the file is, and the way to a file it reads. Each is one warning on
// standard error; the refusal's message, status and outputs stay as they
// are.
#pragma once

#include <cstddef>
#include <cstdio>

// The file ended before a header of header_size bytes: its length.
void warn_of_short_file(std::size_t length, std::size_t header_size);

// A file that is no ELF, COFF or ECOFF executable, by its first bytes: what
// it looks like (S-records, text, an archive, anything else).
void warn_of_other_kind(const unsigned char* head, std::size_t length);

// An ELF file refused for its class, data encoding, type or machine, with
// work_buffer holding its first `read` bytes (the identification, or the
// whole ELF32 header) and the input standing right after them: what the
// file is, for which processor, and what to make of it.
void warn_of_refused_elf(std::FILE* input, std::size_t read);
