// On POSIX a process that names no locale runs in the C locale, which speaks
// English, as every other program on such a machine does.
#include "console/language.h"

Language host_language() { return Language::ENGLISH; }
