/*
 * Splits a printf format into the program's literal text and each conversion's result, so a caller
 * can convert the first and leave the second alone. format_in_pieces walks the format once and
 * sends each literal run to own_text. It rebuilds every directive as a small format of its own and
 * has snprintf format it, taking the argument from a copied va_list with the type the length
 * modifier calls for. That result goes to outside_text, and empty pieces are dropped. When a
 * conversion is not understood, argument taking stops and the rest of the format goes out as
 * literal text.
 */
#include "console/console_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

void write_outside(const PieceWriter& writer, const char* text, std::size_t length)
{
    if (length > 0) writer.outside_text(text, length);
}

enum class Length { NONE, HH, H, L, LL, Z, J, T };

// One directive of the format such as "%-3d" or "%.8lX", formatted on its
// own by the C library, so that every flag means what it means to printf.
template <typename Value>
void write_conversion(const PieceWriter& writer, const char* directive, Value value)
{
    // Ordinary numbers and short names fit here, so the second, allocating pass is needed only for
    // long results.
    char text[128];
    const int length = std::snprintf(text, sizeof text, directive, value);
    // A negative result means snprintf failed, so nothing is written for this conversion.
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof text) {
        write_outside(writer, text, static_cast<std::size_t>(length));
        return;
    }
    // A long name or a wide field: formatted again at its full size. Without
    // the memory for that, the part that fitted is shown rather than the
    // program ended.
    try {
        std::string long_text(static_cast<std::size_t>(length) + 1, '\0');
        std::snprintf(long_text.data(), long_text.size(), directive, value);
        write_outside(writer, long_text.data(), static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        // snprintf truncated into text and ended it with a terminator, so the first 127 bytes are
        // the part that fitted.
        write_outside(writer, text, sizeof text - 1);
    }
}

// Without the '\0' test, strchr would find the terminator of "-+ #0", and the end of the format
// would count as a flag.
bool is_flag(char c) { return c != '\0' && std::strchr("-+ #0", c) != nullptr; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_digits(const char* p)
{
    while (is_digit(*p)) ++p;
    return p;
}

// Leaves p on the conversion letter: for "%lld", p starts at the first 'l', p[1] is 'l', so LL is
// set and p moves past both.
const char* read_length(const char* p, Length& length)
{
    switch (*p) {
    case 'h':
        if (p[1] == 'h') {
            length = Length::HH;
            return p + 2;
        }
        length = Length::H;
        return p + 1;
    case 'l':
        if (p[1] == 'l') {
            length = Length::LL;
            return p + 2;
        }
        length = Length::L;
        return p + 1;
    case 'z':
        length = Length::Z;
        return p + 1;
    case 'j':
        length = Length::J;
        return p + 1;
    case 't':
        length = Length::T;
        return p + 1;
    default:
        length = Length::NONE;
        return p;
    }
}

// Takes the argument of one conversion with the type its length modifier
// gives it and formats it. False for a conversion not understood; its
// argument is then not taken.
bool write_argument(const PieceWriter& writer, const char* directive, char conversion, Length length,
                    bool plain, std::va_list& arguments)
{
    switch (conversion) {
    case 'd':
    case 'i':
        switch (length) {
        case Length::NONE:
        case Length::HH:
        // hh and h arguments arrive promoted to int; the directive keeps its modifier, so snprintf
        // narrows them as printf would.
        case Length::H: write_conversion(writer, directive, va_arg(arguments, int)); return true;
        case Length::L: write_conversion(writer, directive, va_arg(arguments, long)); return true;
        case Length::LL: write_conversion(writer, directive, va_arg(arguments, long long)); return true;
        case Length::Z: write_conversion(writer, directive, va_arg(arguments, std::ptrdiff_t)); return true;
        case Length::J: write_conversion(writer, directive, va_arg(arguments, std::intmax_t)); return true;
        case Length::T: write_conversion(writer, directive, va_arg(arguments, std::ptrdiff_t)); return true;
        }
        return false;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        switch (length) {
        case Length::NONE:
        case Length::HH:
        case Length::H: write_conversion(writer, directive, va_arg(arguments, unsigned)); return true;
        case Length::L: write_conversion(writer, directive, va_arg(arguments, unsigned long)); return true;
        case Length::LL:
            write_conversion(writer, directive, va_arg(arguments, unsigned long long));
            return true;
        case Length::Z: write_conversion(writer, directive, va_arg(arguments, std::size_t)); return true;
        case Length::J: write_conversion(writer, directive, va_arg(arguments, std::uintmax_t)); return true;
        case Length::T: write_conversion(writer, directive, va_arg(arguments, std::size_t)); return true;
        }
        return false;
    case 'c':
        // Modifiers with c, such as %lc, are not understood, so the caller stops taking arguments.
        if (length != Length::NONE) return false;
        write_conversion(writer, directive, va_arg(arguments, int));
        return true;
    case 's': {
        if (length != Length::NONE) return false;
        const char* text = va_arg(arguments, const char*);
        // The common "%s" goes out as it is, however long.
        if (plain) {
            write_outside(writer, text, std::strlen(text));
        } else {
            write_conversion(writer, directive, text);
        }
        return true;
    }
    case 'p':
        if (length != Length::NONE) return false;
        write_conversion(writer, directive, va_arg(arguments, void*));
        return true;
    default:
        return false;
    }
}

void write_own(const PieceWriter& writer, const char* text, std::size_t length)
{
    if (length > 0) writer.own_text(text, length);
}

}  // namespace

void format_in_pieces(const PieceWriter& writer, const char* format, std::va_list arguments)
{
    std::va_list rest;
    // The copy is advanced by each write_argument, which takes it by reference; the caller's list
    // is left as it was.
    va_copy(rest, arguments);
    const char* run = format;  // start of the own text not yet written
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            ++p;
            continue;
        }
        write_own(writer, run, static_cast<std::size_t>(p - run));
        run = p;
        // "%%" yields a single '%' as literal text and consumes no argument.
        if (p[1] == '%') {
            write_own(writer, "%", 1);
            p += 2;
            run = p;
            continue;
        }
        // For "%-3d", p passes the flag '-' and the width 3, finds no length modifier, and stops
        // on 'd'.
        const char* start = p++;
        while (is_flag(*p)) ++p;
        p = skip_digits(p);
        if (*p == '.') p = skip_digits(p + 1);
        Length length = Length::NONE;
        p = read_length(p, length);
        const char conversion = *p;
        // A format ending inside a directive, such as "abc %-3", leaves run at the '%', so "%-3"
        // goes out as literal text.
        if (conversion == '\0') break;
        ++p;
        const std::string directive(start, p);
        if (!write_argument(writer, directive.c_str(), conversion, length, p - start == 2, rest)) {
            // run still points at this directive's '%', so everything from there to the end goes
            // out as literal text.
            p += std::strlen(p);
            break;
        }
        run = p;
    }
    write_own(writer, run, static_cast<std::size_t>(p - run));
    va_end(rest);
}
