#include "srecord_reader.h"

namespace {

// What each byte value is worth inside a record: its hexadecimal digit value,
// or one of these. Plain ASCII classes: no locale may turn another byte into
// a digit.
constexpr signed char LINE_END = -2;
constexpr signed char NO_DIGIT = -1;

struct DigitTable {
    signed char value[256];
};

constexpr DigitTable make_digit_table()
{
    DigitTable table{};
    for (int c = 0; c < 256; ++c) table.value[c] = NO_DIGIT;
    for (int c = '0'; c <= '9'; ++c) table.value[c] = static_cast<signed char>(c - 0x30);
    for (int c = 'A'; c <= 'F'; ++c) {
        table.value[c] = static_cast<signed char>(c - 0x37);
        table.value[c + ('a' - 'A')] = static_cast<signed char>(c - 0x37);
    }
    table.value[0x0D] = LINE_END;  // CR
    table.value[0x0A] = LINE_END;  // LF
    return table;
}

constexpr DigitTable DIGITS = make_digit_table();

bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

// The value of the next character as a hexadecimal digit, or a result code.
inline int read_digit(TextInput& input)
{
    int c = read_text_char(input);
    if (c == EOF) return SREC_EOF;
    int digit = DIGITS.value[c];
    if (digit >= 0) return digit;
    return digit == LINE_END ? SREC_EOL : SREC_NOT_HEX;
}

}  // namespace

int read_hex_byte(SRecordReader& reader)
{
    // The first character gives the high four bits, the second the low four.
    // Two digits that are already at hand are taken at once: a line end, a
    // Ctrl-Z or any other character goes the long way, one at a time.
    if (const unsigned char* pair = peek_text_chars(*reader.input, 2)) {
        const int high = DIGITS.value[pair[0]];
        const int low = DIGITS.value[pair[1]];
        if ((high | low) >= 0) {
            skip_text_chars(*reader.input, 2);
            const int value = high << 4 | low;
            reader.running_sum = static_cast<std::uint8_t>(reader.running_sum + value);
            return value;
        }
    }
    int high = read_digit(*reader.input);
    if (high < 0) return high;
    int low = read_digit(*reader.input);
    if (low < 0) return low;
    int value = high << 4 | low;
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
    int i = 0;
    // The data of a record is usually at hand whole: its digits are taken
    // pair by pair in one loop, up to the first character that is no digit,
    // from which on read_hex_byte takes over.
    if (const unsigned char* digits = n > 0 ? peek_text_chars(*reader.input, 2 * static_cast<std::size_t>(n)) : nullptr) {
        unsigned sum = reader.running_sum;
        for (; i < n; ++i) {
            const int high = DIGITS.value[digits[2 * i]];
            const int low = DIGITS.value[digits[2 * i + 1]];
            if ((high | low) < 0) break;
            buffer[i] = static_cast<unsigned char>(high << 4 | low);
            sum += buffer[i];
        }
        skip_text_chars(*reader.input, 2 * static_cast<std::size_t>(i));
        reader.running_sum = static_cast<std::uint8_t>(sum);
    }
    for (; i < n; ++i) {
        int byte = read_hex_byte(reader);
        if (byte < 0) return byte;
        buffer[i] = static_cast<unsigned char>(byte);
    }
    return 0;
}
