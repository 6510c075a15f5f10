// The two output passes over the loadable sections of section_table. Each
// seeks to every section's contents and streams them through work_buffer;
// every failure ends the program with a message and its status.
#pragma once

#include <cstdio>

// The S-record file: an S0 record with the file's name, S3 records of at
// most 32 bytes, an S7 record with entry_address. The file is closed on
// return. It must not replace the object file, nor name the file that the
// binary image (binary_name, null when none is asked for) would write next.
void write_srecord_file(std::FILE* input, const char* input_name, const char* srecord_name,
                        const char* binary_name);

// The binary image: the sections in table order, the gaps between them
// filled with 0xFF. The file is closed on return. It must not replace the
// object file or the S-record file just written.
void write_binary_image(std::FILE* input, const char* binary_name, const char* input_name,
                        const char* srecord_name);
