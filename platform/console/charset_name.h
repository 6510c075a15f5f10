// The character set the user names in the environment variable
// ROMKIT_CHARSET, read alike on every host.
#pragma once

#include <string_view>

// The value of ROMKIT_CHARSET without the blanks around it (cmd's
// "set ROMKIT_CHARSET=UTF-8 & loadconv ..." keeps the blank before the '&'
// in the value); empty when it is unset, empty or blank.
std::string_view asked_charset();

// Shift_JIS under any of its names, case and punctuation ignored
// (Shift_JIS, sjis, CP932, Windows-31J, MS_Kanji, PCK): a set in which the
// programs' own code page 932 text is already what it should be.
bool is_shift_jis(std::string_view name);

// Says once, on standard error, that ROMKIT_CHARSET names no set known here,
// so that the run goes on as if it were unset.
void say_charset_unknown();
