// printf formatting that keeps apart whose text is whose.
//
// A message such as "ERROR : ﾌｧｲﾙ %s が見つかりません。" mixes the program's
// own text (the format, code page 932) with text from outside (the file
// name, in the host's encoding). A terminal on another character set needs
// the first converted and the second left alone, so the formatting hands
// them out separately: each run of the format's own text, and the result of
// each conversion on its own.
#pragma once

#include <cstdarg>
#include <cstddef>

struct PieceWriter {
    void (*own_text)(const char* text, std::size_t length);      // the format's literal text
    void (*outside_text)(const char* text, std::size_t length);  // a conversion's result
};

// Formats as vprintf would and hands the pieces, in order, to the writer;
// empty pieces are left out. The conversions understood are the ones the
// programs use: d i u o x X c s p and %%, with flags, a width and a precision
// given as digits, and the length modifiers hh h l ll z j t. At any other
// conversion the rest of the format goes out as it stands, its arguments
// untouched.
void format_in_pieces(const PieceWriter& writer, const char* format, std::va_list arguments);
