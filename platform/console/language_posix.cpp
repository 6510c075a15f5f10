// On POSIX a process that names no locale runs in the C locale, whose
// messages are the programs' own Japanese ones.
#include "console/language.h"

Language host_language() { return Language::JAPANESE; }
