// Motorola S-record lines, as both programs write them: S0 header, S3 data
// with a 32-bit address, S7 end with a 32-bit start address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

// The two-digit count field holds at most 0xFF: address, data and checksum
// bytes. So an S0 record carries at most 252 bytes of text.
constexpr int SREC_MAX_HEADER_TEXT = 0xFF - 3;
constexpr int SREC_MAX_DATA = 0xFF - 5;

// The longest line: "S0" or "S3", count, address, data, checksum, CR LF.
constexpr int SREC_LINE_CAPACITY = 2 + 2 + 4 + 2 * SREC_MAX_HEADER_TEXT + 2 + 2;

// Formats one record line as the file stores it, ending in CR LF, at line
// (which holds at least SREC_LINE_CAPACITY bytes) and gives its length, so
// that a block of lines goes to the file as it stands. The bytes after the
// line, within that capacity, may be written over. The arguments are
// those of write_srecord, and so is the end of the program on another type.
int format_srecord(char* line, int type, int length, std::uint32_t address,
                   const unsigned char* data);

// The data bytes of each S3 record that the programs write, but for the
// last of a stretch.
constexpr std::size_t SREC_S3_DATA = 32;

// Formats a stretch of bytes from the address on as S3 records of
// SREC_S3_DATA bytes and a shorter last one, each line as format_srecord
// makes it, one after another at text; gives the length of the text. text
// holds the lines and SREC_LINE_CAPACITY bytes more.
std::size_t format_s3_records(char* text, std::uint32_t address, const unsigned char* data, std::size_t length);

// Writes one record line onto a stream opened with open_text_output.
// type: 0, 3 or 7; any other type ends the program with status 3.
// length: the number of data bytes (ignored for type 7; a negative length
//   writes no data; longer data than the count field can count is cut to
//   SREC_MAX_HEADER_TEXT or SREC_MAX_DATA bytes).
// address: ignored for type 0.
// Returns 0 when the line was written, -1 when the stream failed.
int write_srecord(std::FILE* stream, int type, int length, std::uint32_t address,
                  const unsigned char* data);

// The text that goes into the S0 record of an output file: what follows the
// last ':' or '\' of its name, byte by byte from the end (a '/' is no
// separator), cut to SREC_MAX_HEADER_TEXT bytes.
std::string_view srecord_header_text(std::string_view file_name);
