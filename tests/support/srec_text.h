// S-record text, written the way a user program or an output file stores
// it: upper-case hexadecimal, each line ended by CR LF. Made independently of
// the programs' own writer, from the record format alone.
#pragma once

#include "bytes.h"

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
