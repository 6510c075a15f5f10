// A Windows console takes UTF-16 as its own text, whatever code page it is
// set to (chcp): on a console everything goes out through WriteConsoleW, the
// programs' own text converted from code page 932 and names shown from the
// UTF-16 form the command line gave them (arguments_windows.h). Output that
// is no console gets the bytes as they are.
#include "terminal.h"

#include "arguments_windows.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT KIT_CODE_PAGE = 932;

// A console takes a long text in pieces of at most this many UTF-16 units.
constexpr std::size_t CONSOLE_PIECE = 4096;

// The console behind standard output; null when the bytes go out through
// standard output as they are.
HANDLE console = nullptr;

// The UTF-16 text of the message being printed, written to the console when
// the message is complete.
std::wstring pending;

// Text in the given code page, converted to UTF-16. A code that is no
// character in the code page becomes the converter's replacement character.
void convert(UINT code_page, const char* text, std::size_t length)
{
    // No piece of the programs' text comes near the limit of an int.
    const int part = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(code_page, 0, text, part, nullptr, 0);
    if (wide_length <= 0) return;
    const std::size_t start = pending.size();
    pending.resize(start + static_cast<std::size_t>(wide_length));
    ::MultiByteToWideChar(code_page, 0, text, part, pending.data() + start, wide_length);
}

// Writes the text in pieces, each as far as the console took it. A console
// that takes nothing more is gone, and the rest is lost with it, as with any
// output that fails.
void write_to_console(const wchar_t* text, std::size_t length)
{
    while (length > 0) {
        DWORD piece = static_cast<DWORD>(length < CONSOLE_PIECE ? length : CONSOLE_PIECE);
        // A character of two UTF-16 units is never cut between two pieces.
        if (piece < length && IS_HIGH_SURROGATE(text[piece - 1])) --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(console, text, piece, &written, nullptr) || written == 0 || written > piece) return;
        text += written;
        length -= written;
    }
}

// Without the memory to convert it, the text goes to the console as the
// bytes it is, after what was converted before it.
void write_unconverted(const char* text, std::size_t length)
{
    flush_terminal();
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}

}  // namespace

bool open_terminal()
{
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output == nullptr || output == INVALID_HANDLE_VALUE || !::GetConsoleMode(output, &mode)) return false;
    console = output;
    return true;
}

void write_own_text(const char* text, std::size_t length)
{
    if (console == nullptr) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    try {
        convert(KIT_CODE_PAGE, text, length);
    } catch (...) {
        write_unconverted(text, length);
    }
}

// A name from the command line is shown as the UTF-16 text it came as, which
// holds characters the ANSI code page lacks; names from files, and any other
// text, are in the ANSI code page, the one the C runtime hands the program
// its arguments in.
void write_outside_text(const char* text, std::size_t length)
{
    if (console == nullptr) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    try {
        const wchar_t* argument = wide_argument(text);
        if (argument != nullptr && std::strlen(text) == length) {
            pending += argument;
        } else {
            convert(CP_ACP, text, length);
        }
    } catch (...) {
        write_unconverted(text, length);
    }
}

void flush_terminal()
{
    if (console == nullptr || pending.empty()) return;
    write_to_console(pending.data(), pending.size());
    pending.clear();
}

void write_own_error_text(const char* text, std::size_t length)
{
    HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE || !::GetConsoleMode(errors, &mode)) {
        std::fwrite(text, 1, length, stderr);
        return;
    }
    // The one message of a run here is short: one piece.
    const int part = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(KIT_CODE_PAGE, 0, text, part, nullptr, 0);
    wchar_t wide[512];
    if (wide_length <= 0 || wide_length > static_cast<int>(sizeof wide / sizeof wide[0])) {
        std::fwrite(text, 1, length, stderr);
        return;
    }
    ::MultiByteToWideChar(KIT_CODE_PAGE, 0, text, part, wide, wide_length);
    DWORD written = 0;
    ::WriteConsoleW(errors, wide, static_cast<DWORD>(wide_length), &written, nullptr);
}
