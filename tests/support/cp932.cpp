#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Converts text with the C library's iconv. A byte that starts no character
// of the source encoding throws, or, when show_bad_bytes is set, comes out
// as \xNN and the conversion goes on with the next byte.
std::string converted(const char* to, const char* from, std::string_view text, bool show_bad_bytes)
{
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter to ") + to);
    std::string input(text);
    // A byte takes at most four bytes of output: three for a half-width
    // katakana in UTF-8, four for the escape of a byte that is no character.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    while (in_left > 0 && ::iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
        if (!show_bad_bytes || (errno != EILSEQ && errno != EINVAL)) {
            ::iconv_close(converter);
            throw std::runtime_error(std::string("not convertible to ") + to + ": " + input);
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*in));
        std::memcpy(out, escape, 4);
        out += 4;
        out_left -= 4;
        ++in;
        --in_left;
    }
    // A set with shift states (ISO-2022-JP) ends the text in its initial
    // state.
    const std::size_t ended = ::iconv(converter, nullptr, nullptr, &out, &out_left);
    ::iconv_close(converter);
    if (ended == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("no room to end the text in ") + to);
    output.resize(output.size() - out_left);
    return output;
}

}  // namespace

std::string cp932(std::string_view utf8) { return converted("CP932", "UTF-8", utf8, false); }

std::string utf8_from_cp932(std::string_view bytes) { return converted("UTF-8", "CP932", bytes, true); }

std::string converted_from_cp932(std::string_view bytes, const char* to) { return converted(to, "CP932", bytes, false); }
