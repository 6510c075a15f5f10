// Names as a Windows host spells them: what the Windows halves of the
// platform's concerns ask of the command line's arguments (arguments.h).
#pragma once

#include <string>

// The UTF-16 text of the command-line argument that the name is (the very
// string main was given), or null for a name that is none.
const wchar_t* wide_argument(const char* name);

// The name as the host spells it: the UTF-16 argument it came as, else its
// bytes read in the ANSI code page. Throws std::bad_alloc when memory runs
// out; every caller catches it.
std::wstring wide_name(const char* name);
