// Reads the S0, S3 and S7 records of a user program, one character at a time,
// and keeps the checksum sum that the caller tests after each record.
// It prints nothing and never ends the program: every problem is a negative
// result that the driver reports.
#pragma once

#include <cstdint>

#include "platform.h"

constexpr int SREC_EOF = -1;       // the input ended
constexpr int SREC_EOL = -2;       // a CR or LF where a hexadecimal digit belongs
constexpr int SREC_NOT_HEX = -3;   // any other character where a hexadecimal digit belongs
constexpr int SREC_BAD_TYPE = -4;  // a record type digit other than 0, 3 and 7

struct SRecordReader {
    TextInput* input = nullptr;  // opened and owned by the driver
    // Sum modulo 256 of every byte decoded since the record start; 0xFF after
    // the checksum byte of an intact record.
    std::uint8_t running_sum = 0;
    // A record start (an S and a digit) was found: without one, the file
    // holds no S-record at all.
    bool found_a_record = false;
};

// The byte (0-255) of the next two characters, added to running_sum; or
// SREC_EOF, SREC_EOL or SREC_NOT_HEX, leaving running_sum as it was.
int read_hex_byte(SRecordReader& reader);

// Finds the next record start and reads its byte count and address. Returns
// the type character '0', '3' or '7', with count the number of data bytes
// (negative when the byte count is too small for the type) and address the
// address field; or a negative code. For SREC_BAD_TYPE, count holds the type
// character, so that the report can name it.
int read_record_head(SRecordReader& reader, std::int32_t& count, std::uint32_t& address);

// Reads n data bytes into buffer; 0, or the first negative code of
// read_hex_byte (the bytes read before it stay in the buffer).
int read_data_bytes(SRecordReader& reader, int n, unsigned char* buffer);
