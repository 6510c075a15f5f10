// The C runtime makes the narrow arguments from the UTF-16 command line, one
// for one. Here each narrow argument is paired with its UTF-16 twin, parsed
// from the same command line, by its place in the list.
#include "names/arguments.h"
#include "names/arguments_windows.h"

#include <windows.h>
#include <shellapi.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The arguments of main and their UTF-16 twins; the twins live as long as the
// process. A twin is null where the pairing could not be trusted.
int argument_count = 0;
char** narrow_arguments = nullptr;
wchar_t** wide_arguments = nullptr;

// True when the UTF-16 text, put into the ANSI code page as the runtime put it,
// gives exactly the narrow bytes: then the twin is the argument's own text and
// not a neighbour's, should the two parsers of the command line ever split it
// differently.
bool stands_for(const wchar_t* wide, const char* narrow)
{
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return false;
    std::string converted(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, converted.data(), length, nullptr, nullptr);
    return std::strcmp(converted.c_str(), narrow) == 0;
}

}  // namespace

void note_arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return;
    if (count != argc) {
        // Split otherwise than the runtime split it: no argument can be paired.
        ::LocalFree(wide);
        return;
    }
    try {
        for (int i = 0; i < count; ++i) {
            if (!stands_for(wide[i], argv[i])) wide[i] = nullptr;
        }
    } catch (...) {
        // Without the memory to check them, names are read as the narrow
        // arguments give them, as ever.
        ::LocalFree(wide);
        return;
    }
    argument_count = argc;
    narrow_arguments = argv;
    wide_arguments = wide;
}

const wchar_t* wide_argument(const char* name)
{
    for (int i = 0; i < argument_count; ++i) {
        if (narrow_arguments[i] == name) return wide_arguments[i];
    }
    return nullptr;
}

std::wstring wide_name(const char* name)
{
    if (const wchar_t* argument = wide_argument(name)) return argument;
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > INT_MAX) return std::wstring();
    const int size = static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(CP_ACP, 0, name, size, nullptr, 0);
    if (wide_length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, name, size, wide.data(), wide_length);
    return wide;
}
