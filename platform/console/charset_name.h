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

// Why the set ROMKIT_CHARSET names is not used.
enum class CharsetRefusal {
    none,
    unknown,         // no set of that name is known here
    keeps_no_ascii,  // a known set whose ASCII is not ASCII's bytes (UTF-16)
};

// Noted while the console chooses its set, so that the run goes on as if
// ROMKIT_CHARSET were unset; said once the language of the messages is known.
void note_charset_refused(CharsetRefusal why);

// Says on standard error, as a warning in the run's language, why the set
// ROMKIT_CHARSET names was not used; nothing when it was, or none was named.
// Called once, as the console is opened.
void warn_of_refused_charset();
