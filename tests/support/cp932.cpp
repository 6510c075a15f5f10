#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

std::string cp932(std::string_view utf8)
{
    iconv_t converter = ::iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
    std::string input(utf8);
    std::string output(input.size() * 2 + 4, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    std::size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
    ::iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("not convertible to CP932: " + input);
    }
    output.resize(output.size() - out_left);
    return output;
}

std::string utf8_from_cp932(std::string_view bytes)
{
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
    std::string input(bytes);
    // A byte takes at most four bytes of output: three for a half-width
    // katakana in UTF-8, four for the escape of a byte that is no character.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    while (in_left > 0) {
        if (::iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;
        // Not a character (or a lead byte at the very end): show the byte and
        // go on with the next one.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*in));
        std::memcpy(out, escape, 4);
        out += 4;
        out_left -= 4;
        ++in;
        --in_left;
    }
    ::iconv_close(converter);
    output.resize(output.size() - out_left);
    return output;
}
