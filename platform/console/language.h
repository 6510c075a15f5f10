// The language of the programs' messages: Japanese, the kit's own, or
// English for everyone else. It is chosen as GNU programs choose theirs:
//
//   - the messages' locale is the first of LC_ALL, LC_MESSAGES and LANG that
//     is set and not empty;
//   - in any locale but the plain C and POSIX ones (C.UTF-8 included), the
//     first entry of the LANGUAGE list (LANGUAGE=fr:ja:en) that names
//     Japanese or English decides; entries for other languages are passed
//     over;
//   - else the locale's own language decides, by its letters before any of
//     "_.@": "ja" (or the alias "japanese") is Japanese, every other locale,
//     C, POSIX and C.<codeset> among them, English.
//
// With none of the three set, the host decides: on POSIX that is the C
// locale, English; on Windows the user's interface language. And whatever
// they say, a user who asked for the programs' code page 932 bytes
// (ROMKIT_CHARSET naming Shift_JIS, or a Shift_JIS locale) gets the kit's
// Japanese text.
#pragma once

#include <optional>

enum class Language { JAPANESE, ENGLISH };

// The rule above from the variables' values (null: unset); nothing when
// none of LC_ALL, LC_MESSAGES and LANG is set and not empty.
std::optional<Language> language_of_locale(const char* lc_all, const char* lc_messages, const char* lang,
                                           const char* language_list);

// The host's language when no locale variable names one; one
// implementation for each host.
Language host_language();

// The language of this run's messages, from the environment; kit_bytes
// tells whether the console writes code page 932 because the user asked
// for it.
Language messages_language(bool kit_bytes);
