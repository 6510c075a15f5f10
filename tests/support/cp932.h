#pragma once

#include <string>
#include <string_view>

// The code page 932 bytes of a UTF-8 text, converted by the C library's
// iconv, independently of how the programs were compiled. Throws when the
// text holds a character that code page 932 lacks.
std::string cp932(std::string_view utf8);
