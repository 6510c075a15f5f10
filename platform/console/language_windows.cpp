// On Windows a user seldom sets a locale variable: the language of the
// user's interface decides, as it does for Windows' own messages.
#include "console/language.h"

#include <windows.h>

Language host_language()
{
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::JAPANESE : Language::ENGLISH;
}
