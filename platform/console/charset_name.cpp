#include "console/charset_name.h"

#include <cstdio>
#include <cstdlib>

namespace {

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
            if (length == sizeof key) return false;
            key[length++] = c;
        }
    }
    const std::string_view folded(key, length);
    for (const char* known : {"SHIFTJIS", "SJIS", "CSSHIFTJIS", "CP932", "WINDOWS31J", "CSWINDOWS31J", "MSKANJI", "PCK"}) {
        if (folded == known) return true;
    }
    return false;
}

void say_charset_unknown()
{
    std::fprintf(stderr, "ROMKIT_CHARSET=%s: no such character set is known here; the setting is ignored\n",
                 std::getenv("ROMKIT_CHARSET"));
}
