// S-record text, written the way a user program or an output file stores
// it: upper-case hexadecimal, each line ended by CR LF. Made independently of
// the programs' own writer, from the record format alone.
#pragma once

#include "bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int AUTO = -1;

// One record line. The byte count and the checksum are right unless given;
// the address takes 2 bytes for S0, S1, S5 and S9, 3 for S2 and S8, else 4.
std::string srec(int type, std::uint32_t address, const Bytes& data = {}, int byte_count = AUTO,
                 int checksum = AUTO);

// A stretch of bytes from one address on, as S3 records of 32 bytes and a
// shorter last one.
std::string s3_records(std::uint32_t address, const Bytes& data);

struct Stretch {
    std::uint32_t address;
    Bytes bytes;
};

// A whole S-record file: the S0 record with its header text, the stretches
// as S3 records in the order given, and the S7 record with the entry address.
std::string srecord_file(const std::string& header, const std::vector<Stretch>& stretches, std::uint32_t entry);

// The same text with its letters in lower case, as some tools write records.
std::string in_lower_case(std::string text);

// The programs read a text input a block of this many bytes at a time, and
// take the characters at hand in a block many at once, the rest one by one
// (the reader's unit tests check the size).
constexpr std::size_t TEXT_BLOCK_SIZE = 65536;

// Text placed so that its first `before` characters end the input's first
// block and the rest begins the second: a line of filler that holds no record
// start, then the text. Reaches the reader's character-by-character path
// inside a record that the file holds whole.
std::string across_first_block(const std::string& text, std::size_t before);
