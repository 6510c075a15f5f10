// A Windows console takes UTF-16 as its own text, whatever code page it is
// set to (chcp): on a console everything goes out through WriteConsoleW, the
// programs' own text converted from code page 932 and names shown from the
// UTF-16 form the command line gave them (arguments_windows.h). Output that
// is no console gets the bytes as they are, or, when ROMKIT_CHARSET names a
// code page, the same text in that code page.
#include "console/terminal.h"

#include "names/arguments_windows.h"
#include "console/charset_name.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr UINT KIT_CODE_PAGE = 932;

// A console takes a long text in pieces of at most this many UTF-16 units.
constexpr std::size_t CONSOLE_PIECE = 4096;

// The console behind standard output; null when the bytes go out through
// standard output as they are.
HANDLE console = nullptr;

// The code page that ROMKIT_CHARSET names, for output that is no console; 0
// when none is asked for, or code page 932, whose bytes go out as they stand.
UINT asked_code_page = 0;

// ROMKIT_CHARSET named code page 932 itself.
bool kit_code_page_asked = false;

// The UTF-16 text of the message being printed, written to the console (or
// in the code page asked for) when the message is complete.
std::wstring pending;

// The common names of character sets that Windows has a code page for, as
// iconv and the web name them, each by its letters in upper case and its
// digits, with the code pages that hold it, the first one this system has
// taken. (ISO-8859-n and the code pages by number are read apart.)
struct NamedCodePage {
    const char* key;
    UINT code_pages[2];
};
const NamedCodePage NAMED_CODE_PAGES[] = {
    {"UTF8", {CP_UTF8, 0}},
    {"LATIN1", {28591, 0}},
    {"USASCII", {20127, 0}},
    {"ASCII", {20127, 0}},
    {"EUCJP", {20932, 51932}},
    {"ISO2022JP", {50220, 0}},
    {"KOI8R", {20866, 0}},
    {"KOI8U", {21866, 0}},
    {"GB2312", {936, 0}},
    {"GBK", {936, 0}},
    {"BIG5", {950, 0}},
    {"EUCKR", {51949, 949}},
};

// A ROMKIT_CHARSET value's letters in upper case and its digits, nothing
// else, into key; false when it is longer than any name known.
bool folded_name(std::string_view value, char (&key)[32])
{
    std::size_t length = 0;
    for (char c : value) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c < 'A' || c > 'Z') && (c < '0' || c > '9')) continue;
        if (length + 1 >= sizeof key) return false;
        key[length++] = c;
    }
    key[length] = '\0';
    return true;
}

// The number that follows a prefix of the key, or 0 when the key is not the
// prefix and a number of at most five digits.
UINT number_after(const char* key, const char* prefix)
{
    const std::size_t prefix_length = std::strlen(prefix);
    if (std::strncmp(key, prefix, prefix_length) != 0) return 0;
    const char* digits = key + prefix_length;
    const std::size_t length = std::strlen(digits);
    if (length == 0 || length > 5 || std::strspn(digits, "0123456789") != length) return 0;
    return static_cast<UINT>(std::strtoul(digits, nullptr, 10));
}

// The code page a ROMKIT_CHARSET value names: a number, CPnnn or
// WINDOWS-nnn, ISO-8859-n, Shift_JIS by one of its names, or a common name
// above, case and punctuation ignored; 0 when it names none that this
// system has.
UINT code_page_named(std::string_view value)
{
    if (is_shift_jis(value)) return KIT_CODE_PAGE;
    char key[32];
    if (!folded_name(value, key)) return 0;
    for (const NamedCodePage& named : NAMED_CODE_PAGES) {
        if (std::strcmp(key, named.key) != 0) continue;
        for (UINT code_page : named.code_pages) {
            if (code_page != 0 && ::IsValidCodePage(code_page)) return code_page;
        }
        return 0;
    }
    UINT number = number_after(key, "ISO8859");
    if (number >= 1 && number <= 16) {
        number += 28590;
    } else {
        number = number_after(key, "");
        if (number == 0) number = number_after(key, "CP");
        if (number == 0) number = number_after(key, "WINDOWS");
    }
    return number != 0 && ::IsValidCodePage(number) ? number : 0;
}

// Sets that Windows knows but that no code page here can write beside the
// programs' ASCII numbers and names, by their names and their code pages
// (1200 and 1201 UTF-16, 12000 and 12001 UTF-32, 65000 UTF-7): refused as
// sets that keep no ASCII, not as sets unknown, whether or not this
// system takes their numbers as code pages.
bool names_set_without_ascii(std::string_view value)
{
    char key[32];
    if (!folded_name(value, key)) return false;
    for (const char* name : {"UTF16", "UTF16LE", "UTF16BE", "UTF32", "UTF32LE", "UTF32BE", "UCS2", "UCS4", "UTF7"}) {
        if (std::strcmp(key, name) == 0) return true;
    }
    for (const char* prefix : {"", "CP", "WINDOWS"}) {
        const UINT number = number_after(key, prefix);
        if (number == 1200 || number == 1201 || number == 12000 || number == 12001 || number == 65000) return true;
    }
    return false;
}

// How text is converted into asked_code_page: without best fit, so that a
// character the code page lacks becomes '?' as on other hosts rather than a
// look-alike, where the code page allows that; code pages such as UTF-8,
// UTF-7 and those with shift states take no flags and no default character.
DWORD conversion_flags = 0;
const char* default_character = nullptr;

// What the code page's converter makes of UTF-16 text, as much as fits in
// the buffer; 0 when it fails or the text needs more room.
int converted_length(UINT code_page, const wchar_t* text, int length, char* bytes, int room)
{
    return ::WideCharToMultiByte(code_page, conversion_flags, text, length, bytes, room, default_character, nullptr);
}

// Whether the code page, converted as above, writes the printable ASCII
// characters and the line feed as themselves, byte for byte: numbers and
// names go out as the bytes they are between the converted text, which only
// such a code page can hold (UTF-16, UTF-32 and UTF-7 cannot). Chooses the
// conversion flags on the way.
bool keeps_ascii(UINT code_page)
{
    wchar_t wide[96];
    char ascii[96];
    for (int i = 0; i < 95; ++i) ascii[i] = static_cast<char>(0x20 + i);
    ascii[95] = '\n';
    for (int i = 0; i < 96; ++i) wide[i] = static_cast<wchar_t>(ascii[i]);
    char converted[sizeof ascii + 1];
    conversion_flags = WC_NO_BEST_FIT_CHARS;
    default_character = "?";
    int length = converted_length(code_page, wide, 96, converted, static_cast<int>(sizeof converted));
    if (length == 0) {
        conversion_flags = 0;
        default_character = nullptr;
        length = converted_length(code_page, wide, 96, converted, static_cast<int>(sizeof converted));
    }
    return length == 96 && std::memcmp(converted, ascii, sizeof ascii) == 0;
}

// UTF-16 text as bytes in the code page asked for, onto a stream, in pieces
// that each fit the buffer by the converter's own count: a piece that would
// not is halved until it does, down to a single character, which fits
// whatever the code page (a character with its shifts in and out takes a
// few bytes at most); a character that still fails to convert becomes '?'.
// Each piece ends in the code page's initial state.
void write_in_code_page(const wchar_t* text, std::size_t length, std::FILE* stream)
{
    constexpr std::size_t MOST_UNITS = 1024;
    char bytes[8 * MOST_UNITS];
    while (length > 0) {
        // A character of two UTF-16 units is never cut between two pieces.
        const int first_character = length > 1 && IS_HIGH_SURROGATE(text[0]) ? 2 : 1;
        int piece = static_cast<int>(length < MOST_UNITS ? length : MOST_UNITS);
        int needed = 0;
        for (;;) {
            if (piece > first_character && static_cast<std::size_t>(piece) < length && IS_HIGH_SURROGATE(text[piece - 1])) {
                --piece;
            }
            needed = converted_length(asked_code_page, text, piece, nullptr, 0);
            if ((needed > 0 && needed <= static_cast<int>(sizeof bytes)) || piece == first_character) break;
            piece = piece / 2 > first_character ? piece / 2 : first_character;
        }
        const int written = needed > 0 && needed <= static_cast<int>(sizeof bytes)
                                ? converted_length(asked_code_page, text, piece, bytes, static_cast<int>(sizeof bytes))
                                : 0;
        if (written > 0) {
            std::fwrite(bytes, 1, static_cast<std::size_t>(written), stream);
        } else {
            std::fputc('?', stream);
        }
        text += piece;
        length -= static_cast<std::size_t>(piece);
    }
}

// Text in the given code page, converted to UTF-16 at the end of a string
// (pending, for standard output). A code that is no character in the code
// page becomes the converter's replacement character.
void convert(UINT code_page, const char* text, std::size_t length, std::wstring& into)
{
    // No piece of the programs' text comes near the limit of an int.
    const int part = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int wide_length = ::MultiByteToWideChar(code_page, 0, text, part, nullptr, 0);
    if (wide_length <= 0) return;
    const std::size_t start = into.size();
    into.resize(start + static_cast<std::size_t>(wide_length));
    ::MultiByteToWideChar(code_page, 0, text, part, into.data() + start, wide_length);
}

// A name from the command line as the UTF-16 text it came as, which holds
// characters the ANSI code page lacks; names from files, and any other
// text, from the ANSI code page, the one the C runtime hands the program its
// arguments in.
void convert_outside_text(const char* text, std::size_t length, std::wstring& into)
{
    const wchar_t* argument = wide_argument(text);
    if (argument != nullptr && std::strlen(text) == length) {
        into += argument;
    } else {
        convert(CP_ACP, text, length, into);
    }
}

// Writes the text in pieces, each as far as the console took it. A console
// that takes nothing more is gone, and the rest is lost with it, as with any
// output that fails.
void write_to_console(HANDLE target, const wchar_t* text, std::size_t length)
{
    while (length > 0) {
        DWORD piece = static_cast<DWORD>(length < CONSOLE_PIECE ? length : CONSOLE_PIECE);
        // A character of two UTF-16 units is never cut between two pieces.
        if (piece < length && IS_HIGH_SURROGATE(text[piece - 1])) --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(target, text, piece, &written, nullptr) || written == 0 || written > piece) return;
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

ConsoleOutput open_terminal()
{
    const std::string_view asked = asked_charset();
    if (!asked.empty()) {
        const UINT code_page = code_page_named(asked);
        // The programs' own code page: their text, and the texts from files
        // beside it, go out as they stand, as with nothing asked for.
        kit_code_page_asked = code_page == KIT_CODE_PAGE;
        if (code_page != KIT_CODE_PAGE) {
            if (code_page == 0) {
                note_charset_refused(names_set_without_ascii(asked) ? CharsetRefusal::keeps_no_ascii
                                                                    : CharsetRefusal::unknown);
            } else if (keeps_ascii(code_page)) {
                asked_code_page = code_page;
            } else {
                note_charset_refused(CharsetRefusal::keeps_no_ascii);
            }
        }
    }
    // A console takes UTF-16, its own text, whatever set is asked for.
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output != nullptr && output != INVALID_HANDLE_VALUE && ::GetConsoleMode(output, &mode)) {
        console = output;
        return ConsoleOutput::TERMINAL;
    }
    return asked_code_page != 0 ? ConsoleOutput::CONVERTED : ConsoleOutput::AS_BYTES;
}

void write_own_text(const char* text, std::size_t length)
{
    if (console == nullptr && asked_code_page == 0) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    try {
        convert(KIT_CODE_PAGE, text, length, pending);
    } catch (...) {
        write_unconverted(text, length);
    }
}

void write_outside_text(const char* text, std::size_t length)
{
    if (console == nullptr && asked_code_page == 0) {
        std::fwrite(text, 1, length, stdout);
        return;
    }
    try {
        convert_outside_text(text, length, pending);
    } catch (...) {
        write_unconverted(text, length);
    }
}

void flush_terminal()
{
    if (pending.empty()) return;
    if (console != nullptr) {
        write_to_console(console, pending.data(), pending.size());
    } else {
        write_in_code_page(pending.data(), pending.size(), stdout);
    }
    pending.clear();
}

// Each piece of text is converted on its own, and the code page's converter
// ends each in its initial state.
void return_to_initial_state() { flush_terminal(); }

namespace {

// Standard error's console, or null when standard error is none.
HANDLE error_console()
{
    HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    return errors != nullptr && errors != INVALID_HANDLE_VALUE && ::GetConsoleMode(errors, &mode) ? errors : nullptr;
}

// Text for standard error, converted to UTF-16 by the given conversion as
// standard output's is, onto its console or in the code page asked for;
// without either, or without the memory to convert it, the bytes as they
// stand.
void write_error_text(const char* text, std::size_t length,
                      void (*convert_text)(const char*, std::size_t, std::wstring&))
{
    HANDLE errors = error_console();
    if (errors != nullptr || asked_code_page != 0) {
        try {
            std::wstring wide;
            convert_text(text, length, wide);
            if (errors != nullptr) {
                write_to_console(errors, wide.data(), wide.size());
            } else {
                write_in_code_page(wide.data(), wide.size(), stderr);
            }
            return;
        } catch (...) {
        }
    }
    std::fwrite(text, 1, length, stderr);
}

void convert_own_text(const char* text, std::size_t length, std::wstring& into)
{
    convert(KIT_CODE_PAGE, text, length, into);
}

}  // namespace

void write_own_error_text(const char* text, std::size_t length) { write_error_text(text, length, convert_own_text); }

void write_outside_error_text(const char* text, std::size_t length)
{
    write_error_text(text, length, convert_outside_text);
}

bool kit_bytes_asked() { return kit_code_page_asked; }
