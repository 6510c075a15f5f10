#include "srecord_reader.h"

namespace {

// Plain ASCII classes: no locale may turn another byte into a digit.
int hex_digit_value(int c)
{
    if (c >= '0' && c <= '9') return c - 0x30;
    if (c >= 'a' && c <= 'f') c -= 'a' - 'A';
    if (c >= 'A' && c <= 'F') return c - 0x37;
    return -1;
}

bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int read_hex_byte(SRecordReader& reader)
{
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        value = (value << 4) & 0xFF;
        int c = read_text_char(*reader.input);
        if (c == EOF) return SREC_EOF;
        if (c == '\r' || c == '\n') return SREC_EOL;
        int digit = hex_digit_value(c);
        if (digit < 0) return SREC_NOT_HEX;
        value += digit;
    }
    reader.running_sum = static_cast<std::uint8_t>(reader.running_sum + value);
    return value;
}

int read_record_head(SRecordReader& reader, std::int32_t& count, std::uint32_t& address)
{
    int type;
    for (;;) {
        // Anything before a record start is skipped, line ends and text alike.
        int c;
        do {
            c = read_text_char(*reader.input);
            if (c == EOF) return SREC_EOF;
        } while (c != 'S' && c != 's');
        // A character after the S that is no digit is dropped unseen, even an S.
        type = read_text_char(*reader.input);
        if (type == EOF) return SREC_EOF;
        if (is_decimal_digit(type)) break;
    }

    reader.running_sum = 0;
    int byte_count = read_hex_byte(reader);
    if (byte_count < 0) return byte_count;

    int address_bytes;
    switch (type) {
    case '0':
        address_bytes = 2;
        break;
    case '3':
    case '7':
        address_bytes = 4;
        break;
    default:
        count = type;
        return SREC_BAD_TYPE;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < address_bytes; ++i) {
        int byte = read_hex_byte(reader);
        if (byte < 0) return byte;
        value = value << 8 | static_cast<std::uint32_t>(byte);
    }
    address = value;
    count = byte_count - address_bytes - 1;
    return type;
}

int read_data_bytes(SRecordReader& reader, int n, unsigned char* buffer)
{
    for (int i = 0; i < n; ++i) {
        int byte = read_hex_byte(reader);
        if (byte < 0) return byte;
        buffer[i] = static_cast<unsigned char>(byte);
    }
    return 0;
}
