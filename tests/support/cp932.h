#pragma once

#include <string>
#include <string_view>

// The code page 932 bytes of a UTF-8 text, converted by the C library's
// iconv, independently of how the programs were compiled. Throws when the
// text holds a character that code page 932 lacks.
std::string cp932(std::string_view utf8);

// The UTF-8 text of code page 932 bytes, for showing the programs' console
// output in a failure message. Never throws: a byte that is no code page 932
// character comes out as \xNN.
std::string utf8_from_cp932(std::string_view bytes);

// Code page 932 bytes in another character set (any name iconv knows), by
// iconv. Throws when a byte starts no character or the set lacks one.
std::string converted_from_cp932(std::string_view bytes, const char* to);
