// Files read and written byte for byte, and the streams behind every file.
//
// Every stream opened here has one of a few fixed buffers lent to it; close
// it with close_file (a TextInput with close_text_input), which gives the
// buffer back. std::fclose would keep the buffer taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Opens an existing file for reading byte for byte. Null when it cannot be
// opened, a directory included. Close it with close_file.
std::FILE* open_binary_input(const char* name);

// Opens a file for writing byte for byte, creating it or emptying it. Close it
// with close_file.
std::FILE* open_binary_output(const char* name);

// Seeks to a position counted from the start of the file. File positions are
// signed 32-bit numbers, so a position of 2^31 or more fails; a position
// beyond the end of the file succeeds, and the next read finds nothing.
bool seek_from_start(std::FILE* stream, std::uint32_t position);

// Closes a stream from one of the opens of the platform and gives its buffer
// back; false when the last buffered bytes could not be stored.
bool close_file(std::FILE* stream);

// Closes every stream opened through the platform that is still open and
// gives its buffer back; the bytes in its buffer are stored, as at the end of
// a process. For a harness that ends runs without ending the process.
void close_open_streams();

// For a reader that takes a file a block at a time: opens an existing file
// for reading byte for byte, without a buffer of its own, and lends the
// reader a buffer (block, block_size) until close_file. Null when the file
// cannot be opened, a directory included.
std::FILE* open_block_input(const char* name, unsigned char*& block, std::size_t& block_size);

// For a writer that hands over whole blocks: opens a file for writing byte
// for byte, creating it or emptying it, without a buffer of its own, so that
// each block goes to the file as it is. Close it with close_file.
std::FILE* open_block_output(const char* name);

// For the text files: opens a stream by name with a lent buffer, noted among
// the open streams ("rb" or "wb"); null when it cannot be opened, and for a
// directory when reading.
std::FILE* open_stream(const char* name, const char* mode);
