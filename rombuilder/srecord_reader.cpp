#include "srecord_reader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Sixteen characters that are all hexadecimal digits, as eight bytes; adds
// them to the sum. False, with nothing taken, when any of them is no digit.
// A user program of megabytes is millions of digits, so where the processor
// has 16-byte vector operations the characters are classified side by side.
inline bool take_8_bytes(const unsigned char* digits, unsigned char* bytes, unsigned& sum)
{
#ifdef __SSE2__
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits));
    // '0'-'9' are 0-9 after subtracting '0'; 'A'-'F' and 'a'-'f' are 0-5
    // after setting the lower-case bit and subtracting 'a'; any other byte is
    // out of both ranges (compared without sign).
    const __m128i decimal = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i is_decimal = _mm_cmpeq_epi8(_mm_max_epu8(decimal, _mm_set1_epi8(9)), _mm_set1_epi8(9));
    const __m128i is_letter = _mm_cmpeq_epi8(_mm_max_epu8(letter, _mm_set1_epi8(5)), _mm_set1_epi8(5));
    if (_mm_movemask_epi8(_mm_or_si128(is_decimal, is_letter)) != 0xFFFF) return false;
    const __m128i nibbles = _mm_or_si128(_mm_and_si128(is_decimal, decimal),
                                         _mm_and_si128(is_letter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
    // Each pair of digits is one 16-bit lane: the first digit in its low
    // byte gives the high four bits.
    const __m128i values = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4),
                                        _mm_srli_epi16(nibbles, 8));
    const __m128i packed = _mm_packus_epi16(values, _mm_setzero_si128());
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), packed);
    sum += static_cast<unsigned>(_mm_cvtsi128_si32(_mm_sad_epu8(packed, _mm_setzero_si128())));
    return true;
#else
    int values[16];
    for (int k = 0; k < 16; ++k) {
        values[k] = DIGITS.value[digits[k]];
        if (values[k] < 0) return false;
    }
    for (int k = 0; k < 8; ++k) {
        bytes[k] = static_cast<unsigned char>(values[2 * k] << 4 | values[2 * k + 1]);
        sum += bytes[k];
    }
    return true;
#endif
}

// The byte count and the address of an S0, S3 or S7 record when all their
// digits are at hand, taken at once with the sum of their bytes; false, with
// nothing taken, for any other type or when a character is missing or no
// digit, which the reader then meets one at a time.
bool take_count_and_address(SRecordReader& reader, int type, std::int32_t& count, std::uint32_t& address)
{
    const std::size_t address_bytes = type == '0' ? 2 : type == '3' || type == '7' ? 4 : 0;
    if (address_bytes == 0) return false;
    const unsigned char* digits = peek_text_chars(*reader.input, 2 + 2 * address_bytes);
    if (digits == nullptr) return false;
    int bytes[5];
    int invalid = 0;
    for (std::size_t k = 0; k <= address_bytes; ++k) {
        const int high = DIGITS.value[digits[2 * k]];
        const int low = DIGITS.value[digits[2 * k + 1]];
        invalid |= high | low;
        bytes[k] = high << 4 | low;
    }
    if (invalid < 0) return false;
    skip_text_chars(*reader.input, 2 + 2 * address_bytes);
    unsigned sum = static_cast<unsigned>(bytes[0]);
    std::uint32_t value = 0;
    for (std::size_t k = 1; k <= address_bytes; ++k) {
        sum += static_cast<unsigned>(bytes[k]);
        value = value << 8 | static_cast<std::uint32_t>(bytes[k]);
    }
    reader.running_sum = static_cast<std::uint8_t>(sum);
    address = value;
    count = bytes[0] - static_cast<int>(address_bytes) - 1;
    return true;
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

    reader.found_a_record = true;
    reader.running_sum = 0;
    if (take_count_and_address(reader, type, count, address)) return type;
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
    // sixteen and then two at a time, up to the first character that is no
    // digit, from which on read_hex_byte takes over.
    if (const unsigned char* digits = n > 0 ? peek_text_chars(*reader.input, 2 * static_cast<std::size_t>(n)) : nullptr) {
        unsigned sum = reader.running_sum;
        while (i + 8 <= n && take_8_bytes(digits + 2 * i, buffer + i, sum)) i += 8;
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
