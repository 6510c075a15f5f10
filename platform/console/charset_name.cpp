/*
 * Reads the character set named in ROMKIT_CHARSET with its surrounding blanks trimmed, and tells
 * whether a name is one of Shift_JIS's names by comparing only its upper-cased letters and digits.
 * It also holds the one reason the named set was refused. The console notes that reason while it
 * chooses its set, and warn_of_refused_charset later turns it into a single warning and clears it.
 */
#include "console/charset_name.h"

#include <cstdlib>
#include <string>

#include "console/console.h"

namespace {

// Shared between note_charset_refused and warn_of_refused_charset; it keeps the last reason noted
// until the warning is given.
CharsetRefusal refusal = CharsetRefusal::none;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view asked_charset()
{
    const char* value = std::getenv("ROMKIT_CHARSET");
    if (value == nullptr) return {};
    std::string_view name(value);
    while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
    return name;
}

bool is_shift_jis(std::string_view name)
{
    // The name's letters in upper case and its digits, nothing else: no name
    // below is longer than the key.
    char key[16];
    std::size_t length = 0;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            // A name with more than 16 letters and digits can match none of the names below, so it
            // is turned down before key could overflow.
            if (length == sizeof key) return false;
            key[length++] = c;
        }
    }
    // For example, "Windows-31J" folds to "WINDOWS31J" and "sjis" to "SJIS", so case, '-' and '_'
    // never decide a match.
    const std::string_view folded(key, length);
    for (const char* known : {"SHIFTJIS", "SJIS", "CSSHIFTJIS", "CP932", "WINDOWS31J", "CSWINDOWS31J", "MSKANJI", "PCK"}) {
        if (folded == known) return true;
    }
    return false;
}

void note_charset_refused(CharsetRefusal why) { refusal = why; }

void warn_of_refused_charset()
{
    const std::string asked(asked_charset());
    switch (refusal) {
    case CharsetRefusal::none:
        break;
    case CharsetRefusal::unknown:
        console_warning("WARNING : ROMKIT_CHARSET=%s はここでは知られていない文字ｾｯﾄです。この設定は無視します。",
                        asked.c_str());
        break;
    case CharsetRefusal::keeps_no_ascii:
        console_warning("WARNING : ROMKIT_CHARSET=%s はASCIIの文字をASCIIと同じﾊﾞｲﾄで表さない文字ｾｯﾄ"
                        "(UTF-16など)です。この設定は無視します。",
                        asked.c_str());
        break;
    }
    // Cleared so that a second call prints nothing unless a new refusal has been noted.
    refusal = CharsetRefusal::none;
}
