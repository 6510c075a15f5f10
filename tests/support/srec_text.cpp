/*
 * Writes S-record lines byte by byte: srec assembles the count, the big-endian address and the
 * data as raw bytes, then prints them in hexadecimal with a checksum. s3_records cuts a stretch
 * into S3 lines, and srecord_file frames those stretches with an S0 and an S7 record.
 */
#include "srec_text.h"

#include <cstdio>

namespace {

int address_bytes_of(int type)
{
    switch (type) {
    case 0: case 1: case 5: case 9: return 2;
    case 2: case 8: return 3;
    default: return 4;
    }
}

}  // namespace

std::string srec(int type, std::uint32_t address, const Bytes& data, int byte_count, int checksum)
{
    int address_bytes = address_bytes_of(type);
    Bytes body;
    // AUTO counts the address, the data and the checksum: 4 data bytes in S3 give 4 + 4 + 1 = 9.
    int count = byte_count == AUTO ? static_cast<int>(data.size()) + address_bytes + 1 : byte_count;
    body += static_cast<char>(count);
    for (int i = address_bytes - 1; i >= 0; --i) body += static_cast<char>(address >> (8 * i));
    body += data;
    unsigned sum = 0;
    std::string line = "S" + std::to_string(type);
    char digits[12];
    for (char c : body) {
        sum += static_cast<unsigned char>(c);
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
        line += digits;
    }
    // AUTO is the ones' complement of the low byte of the sum of the count, address and data
    // bytes; a given checksum is written as it is.
    std::snprintf(digits, sizeof digits, "%02X", checksum == AUTO ? (~sum & 0xFFu) : static_cast<unsigned>(checksum));
    return line + digits + "\r\n";
}

std::string s3_records(std::uint32_t address, const Bytes& data)
{
    std::string text;
    // The last record holds what remains: 70 bytes give records of 32, 32 and 6 bytes at address,
    // address + 32 and address + 64.
    for (std::size_t i = 0; i < data.size(); i += 32) {
        text += srec(3, address + static_cast<std::uint32_t>(i), data.substr(i, 32));
    }
    return text;
}

std::string srecord_file(const std::string& header, const std::vector<Stretch>& stretches, std::uint32_t entry)
{
    std::string text = srec(0, 0, header);
    for (const Stretch& s : stretches) text += s3_records(s.address, s.bytes);
    return text + srec(7, entry);
}

std::string in_lower_case(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string across_first_block(const std::string& text, std::size_t before)
{
    // The filler and its CR LF take TEXT_BLOCK_SIZE - before bytes, so the first block ends after
    // `before` characters of text; before must be at most TEXT_BLOCK_SIZE - 2.
    return std::string(TEXT_BLOCK_SIZE - before - 2, '.') + "\r\n" + text;
}
