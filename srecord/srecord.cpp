#include "srecord.h"

#include "platform.h"

namespace {

const char HEX_DIGITS[] = "0123456789ABCDEF";

// "S3" + count + address + data + checksum + line feed, at the longest.
constexpr int LINE_CAPACITY = 2 + 2 + 8 + 2 * SREC_MAX_HEADER_TEXT + 2 + 1;

// Appends one byte as two hexadecimal digits and adds it to the checksum, so
// the checksum always covers exactly what the line shows.
void put_byte(char*& cursor, unsigned value, unsigned& sum)
{
    value &= 0xFFu;
    *cursor++ = HEX_DIGITS[value >> 4];
    *cursor++ = HEX_DIGITS[value & 0x0Fu];
    sum += value;
}

}  // namespace

int write_srecord(std::FILE* stream, int type, int length, std::uint32_t address,
                  const unsigned char* data)
{
    int address_bytes = 4;
    int max_length = SREC_MAX_DATA;
    switch (type) {
    case 0:
        address_bytes = 2;
        address = 0;
        max_length = SREC_MAX_HEADER_TEXT;
        break;
    case 7:
        length = 0;
        break;
    case 3:
        break;
    default:
        fail(3, "ERROR : S%dﾚｺｰﾄﾞの出力はｻﾎﾟｰﾄしていません。\n", type);
    }
    if (length < 0) length = 0;
    if (length > max_length) length = max_length;

    char line[LINE_CAPACITY];
    char* cursor = line;
    unsigned sum = 0;
    *cursor++ = 'S';
    *cursor++ = static_cast<char>('0' + type);
    put_byte(cursor, static_cast<unsigned>(length + address_bytes + 1), sum);
    for (int shift = 8 * (address_bytes - 1); shift >= 0; shift -= 8) {
        put_byte(cursor, address >> shift, sum);
    }
    for (int i = 0; i < length; ++i) put_byte(cursor, data[i], sum);
    unsigned checksum_sum = 0;
    put_byte(cursor, ~sum, checksum_sum);
    *cursor++ = '\n';

    return write_text(stream, line, static_cast<std::size_t>(cursor - line)) ? 0 : -1;
}

std::string_view srecord_header_text(std::string_view file_name)
{
    std::size_t separator = file_name.find_last_of(":\\");
    std::string_view text =
        separator == std::string_view::npos ? file_name : file_name.substr(separator + 1);
    return text.substr(0, SREC_MAX_HEADER_TEXT);
}
