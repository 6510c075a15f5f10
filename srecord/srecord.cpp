#include "srecord.h"

#include "platform.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The two upper-case hexadecimal digits of every byte value, so that a byte
// takes one lookup: the S-record pass formats tens of millions of them.
struct HexPairs {
    char digits[256][2];
    constexpr HexPairs() : digits()
    {
        const char hex[] = "0123456789ABCDEF";
        for (int value = 0; value < 256; ++value) {
            digits[value][0] = hex[value >> 4];
            digits[value][1] = hex[value & 0x0F];
        }
    }
};
constexpr HexPairs HEX_PAIRS;

// Writes one byte as two digits at line[at] and gives the position after it.
inline int put_byte(char* line, int at, unsigned value)
{
    const char* pair = HEX_PAIRS.digits[value & 0xFFu];
    line[at] = pair[0];
    line[at + 1] = pair[1];
    return at + 2;
}

#ifdef __SSE2__
// Sixteen bytes side by side in a vector as 32 digits at line; gives their sum.
inline unsigned put_16_in_vector(char* line, __m128i bytes)
{
    const __m128i low_mask = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), low_mask);
    const __m128i low = _mm_and_si128(bytes, low_mask);
    // A nibble n becomes '0' + n, and 7 more from 10 on ('A' is '0' + 17).
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i zero_digit = _mm_set1_epi8('0');
    const __m128i letter_step = _mm_set1_epi8('A' - '0' - 10);
    const __m128i high_digits = _mm_add_epi8(
        _mm_add_epi8(high, zero_digit), _mm_and_si128(_mm_cmpgt_epi8(high, nine), letter_step));
    const __m128i low_digits = _mm_add_epi8(
        _mm_add_epi8(low, zero_digit), _mm_and_si128(_mm_cmpgt_epi8(low, nine), letter_step));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line), _mm_unpacklo_epi8(high_digits, low_digits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + 16), _mm_unpackhi_epi8(high_digits, low_digits));
    const __m128i sums = _mm_sad_epu8(bytes, _mm_setzero_si128());
    return static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}
#endif

// Sixteen data bytes as 32 digits at line; gives their sum. The S-record
// pass of a large program spends its time here, so where the processor has
// 16-byte vector operations, the bytes are split into digits side by side.
inline unsigned put_16_bytes(char* line, const unsigned char* data)
{
#ifdef __SSE2__
    return put_16_in_vector(line, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
#else
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) {
        sum += data[i];
        put_byte(line, 2 * i, data[i]);
    }
    return sum;
#endif
}

// The count and the address field at line[2] on; gives the position after
// them and adds their bytes to the sum.
inline int put_count_and_address(char* line, unsigned count, std::uint32_t address, int address_bytes, unsigned& sum)
{
#ifdef __SSE2__
    // Their bytes, in the order the line shows them, are put together in a
    // number and made digits at once, with those of the zeros after them,
    // which what follows on the line writes over.
    std::uint64_t fields = count;
    for (int k = 1; k <= address_bytes; ++k) {
        fields |= std::uint64_t{(address >> (8 * (address_bytes - k))) & 0xFFu} << (8 * k);
    }
    sum += put_16_in_vector(line + 2, _mm_set_epi64x(0, static_cast<long long>(fields)));
    return 2 + 2 * (1 + address_bytes);
#else
    sum += count;
    int at = put_byte(line, 2, count);
    for (int shift = 8 * (address_bytes - 1); shift >= 0; shift -= 8) {
        const unsigned byte = (address >> shift) & 0xFFu;
        sum += byte;
        at = put_byte(line, at, byte);
    }
    return at;
#endif
}

// One record line at line, its length already cut to what the type allows;
// gives the line's length. Always inlined: with the type and the address
// size constant, as format_s3_records calls it, a line costs no call and no
// test of its own.
[[gnu::always_inline]] inline int put_record(char* line, int type, int address_bytes, int length,
                                             std::uint32_t address, const unsigned char* data)
{
    // Each byte is added to the checksum as it is written, so the checksum
    // always covers exactly what the line shows.
    line[0] = 'S';
    line[1] = static_cast<char>('0' + type);
    const unsigned count = static_cast<unsigned>(length + address_bytes + 1);
    unsigned sum = 0;
    int at = put_count_and_address(line, count, address, address_bytes, sum);
    int i = 0;
    for (; i + 16 <= length; i += 16) {
        sum += put_16_bytes(line + at, data + i);
        at += 32;
    }
    for (; i < length; ++i) {
        sum += data[i];
        at = put_byte(line, at, data[i]);
    }
    at = put_byte(line, at, ~sum);
    line[at++] = '\r';
    line[at++] = '\n';
    return at;
}

}  // namespace

int format_srecord(char* line, int type, int length, std::uint32_t address, const unsigned char* data)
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
    return put_record(line, type, address_bytes, length, address, data);
}

std::size_t format_s3_records(char* text, std::uint32_t address, const unsigned char* data, std::size_t length)
{
    char* line = text;
    for (std::size_t at = 0; at < length; at += SREC_S3_DATA) {
        const std::size_t left = length - at;
        const int chunk = static_cast<int>(left < SREC_S3_DATA ? left : SREC_S3_DATA);
        line += put_record(line, 3, 4, chunk, address + static_cast<std::uint32_t>(at), data + at);
    }
    return static_cast<std::size_t>(line - text);
}

int write_srecord(std::FILE* stream, int type, int length, std::uint32_t address,
                  const unsigned char* data)
{
    char line[SREC_LINE_CAPACITY];
    const int line_length = format_srecord(line, type, length, address, data);
    const auto size = static_cast<std::size_t>(line_length);
    return std::fwrite(line, 1, size, stream) == size ? 0 : -1;
}

std::string_view srecord_header_text(std::string_view file_name)
{
    std::size_t separator = file_name.find_last_of(":\\");
    std::string_view text =
        separator == std::string_view::npos ? file_name : file_name.substr(separator + 1);
    return text.substr(0, SREC_MAX_HEADER_TEXT);
}
