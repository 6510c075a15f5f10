/*
 * Compares letter by letter, folding only ASCII capitals; a shorter name stops at its terminator,
 * unread beyond it.
 */
#include "files/host_files.h"

bool is_null_device_name(const char* name)
{
    const char* nul = "nul";
    for (int i = 0; i < 3; ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != nul[i]) return false;
    }
    return name[3] == '\0';
}
