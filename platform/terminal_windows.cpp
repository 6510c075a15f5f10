// A Windows console shows the code page it is set to (chcp); text in any
// other set reaches it as UTF-16 through WriteConsoleW.
#include "terminal.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr UINT KIT_CODE_PAGE = 932;

// The console, when it is set to a code page other than 932; null when the
// bytes go out through standard output as they are.
HANDLE wide_console = nullptr;

// The UTF-16 text of the message being printed, written to the console in
// one call when the message is complete.
std::wstring pending;

// Text in the given code page, converted to UTF-16. A code that is no
// character in the code page becomes the converter's replacement character.
void write_converted(UINT code_page, const char* text, std::size_t length)
{
    if (wide_console == nullptr) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    // No piece of the programs' text comes near the limit of an int.
    const int part = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(code_page, 0, text, part, nullptr, 0);
    if (wide_length <= 0) return;
    const std::size_t start = pending.size();
    pending.resize(start + static_cast<std::size_t>(wide_length));
    ::MultiByteToWideChar(code_page, 0, text, part, pending.data() + start, wide_length);
}

}  // namespace

bool open_terminal()
{
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output == nullptr || output == INVALID_HANDLE_VALUE || !::GetConsoleMode(output, &mode)) return false;
    if (::GetConsoleOutputCP() != KIT_CODE_PAGE) wide_console = output;
    return true;
}

void write_own_text(const char* text, std::size_t length) { write_converted(KIT_CODE_PAGE, text, length); }

// Names from the command line and from files are in the ANSI code page,
// the one the C runtime hands the program its arguments in.
void write_outside_text(const char* text, std::size_t length) { write_converted(CP_ACP, text, length); }

void flush_terminal()
{
    if (wide_console == nullptr || pending.empty()) return;
    DWORD written = 0;
    ::WriteConsoleW(wide_console, pending.data(), static_cast<DWORD>(pending.size()), &written, nullptr);
    pending.clear();
}

void write_own_error_text(const char* text, std::size_t length)
{
    HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE || !::GetConsoleMode(errors, &mode) ||
        ::GetConsoleOutputCP() == KIT_CODE_PAGE) {
        std::fwrite(text, 1, length, stderr);
        return;
    }
    // The one message of a run here is short: one piece.
    const int part = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(KIT_CODE_PAGE, 0, text, part, nullptr, 0);
    if (wide_length <= 0) return;
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(KIT_CODE_PAGE, 0, text, part, wide.data(), wide_length);
    DWORD written = 0;
    ::WriteConsoleW(errors, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}
