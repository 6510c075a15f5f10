// S-record text for the tests, written the way a user program or a ROM file
// stores it: upper-case hexadecimal, each line ended by CR LF.
#pragma once

#include <cstdint>
#include <string>

// Bytes are kept in a std::string: image contents, file contents and record
// data alike.
using Bytes = std::string;

constexpr int AUTO = -1;

// One record line. The byte count and the checksum are right unless given;
// the address takes 2 bytes for S0, S1, S5 and S9, 3 for S2 and S8, else 4.
std::string srec(int type, std::uint32_t address, const Bytes& data = {}, int byte_count = AUTO,
                 int checksum = AUTO);

// A stretch of bytes from one address on, as S3 records of 32 bytes and a
// shorter last one.
std::string s3_records(std::uint32_t address, const Bytes& data);

// Counting bytes 0, 1, 2 ... (mod 256) from a start value.
Bytes counting_bytes(std::size_t length, int start = 0);
