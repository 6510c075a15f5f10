// A POSIX terminal shows the character set of the user's locale; a set asked
// for in ROMKIT_CHARSET is any that iconv knows.
#include "terminal.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const iconv_t NO_CONVERSION = reinterpret_cast<iconv_t>(-1);

// From code page 932 to the terminal's set; NO_CONVERSION when the terminal
// shows code page 932 itself, and the bytes go out as they are.
iconv_t to_terminal = NO_CONVERSION;

// The locale that names the character set, looked up as the C library does
// for LC_CTYPE: LC_ALL, else LC_CTYPE, else LANG, else the C locale.
const char* character_locale_name()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

// The codeset of the user's locale. The programs' own locale stays the C
// locale: this one is only looked at, never set, so character classes and
// number formats stay as they are. The C locale's set is plain ASCII, but
// its terminals are UTF-8 ones nowadays. A locale that is not installed
// gives the codeset its name states (language_territory.codeset@modifier),
// and a name without one UTF-8.
std::string terminal_codeset()
{
    const char* name = character_locale_name();
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return "UTF-8";
    locale_t locale = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (locale != static_cast<locale_t>(0)) {
        std::string codeset = ::nl_langinfo_l(CODESET, locale);
        ::freelocale(locale);
        return codeset;
    }
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr || dot[1] == '\0' || dot[1] == '@') return "UTF-8";
    return std::string(dot + 1, std::strcspn(dot + 1, "@"));
}

// Shift_JIS under any of its names: the terminal shows code page 932 text.
bool is_shift_jis(const std::string& codeset)
{
    std::string key;
    for (char c : codeset) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key += c;
    }
    for (const char* name : {"SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MSKANJI", "PCK"}) {
        if (key == name) return true;
    }
    return false;
}

// The bytes of one code page 932 character that starts with this byte.
std::size_t cp932_character_length(unsigned char lead)
{
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

// Code page 932 text through a converter (NO_CONVERSION: as it stands) onto
// a stream.
void write_converted(iconv_t converter, const char* text, std::size_t length, std::FILE* stream)
{
    if (converter == NO_CONVERSION) {
        std::fwrite(text, 1, length, stream);
        return;
    }
    char* in = const_cast<char*>(text);
    std::size_t in_left = length;
    while (in_left > 0) {
        char buffer[1024];
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
        std::fwrite(buffer, 1, sizeof buffer - out_left, stream);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the terminal's set lacks: '?', the replacement
            // iconv's own transliteration uses, in its place.
            std::fputc('?', stream);
            std::size_t skipped = cp932_character_length(static_cast<unsigned char>(*in));
            if (skipped > in_left) skipped = in_left;
            in += skipped;
            in_left -= skipped;
        }
    }
}

// From code page 932 to the set of the user's terminal; NO_CONVERSION when
// it shows code page 932 itself.
iconv_t open_converter_to_terminal()
{
    try {
        const std::string codeset = terminal_codeset();
        if (is_shift_jis(codeset)) return NO_CONVERSION;
        const iconv_t converter = ::iconv_open(codeset.c_str(), "CP932");
        // A set the converter does not know: UTF-8, the likeliest terminal.
        return converter != NO_CONVERSION ? converter : ::iconv_open("UTF-8", "CP932");
    } catch (...) {
        // Without the memory to look the set up, the bytes go out as they are.
        return NO_CONVERSION;
    }
}

// True when ROMKIT_CHARSET names a set, with the converter to it from code
// page 932 (NO_CONVERSION for code page 932 itself); false when it is unset
// or empty, or names a set the converter does not know, which is said on
// standard error.
bool open_asked_charset(iconv_t& converter)
{
    const char* value = std::getenv("ROMKIT_CHARSET");
    if (value == nullptr || value[0] == '\0') return false;
    try {
        if (is_shift_jis(value)) {
            converter = NO_CONVERSION;
            return true;
        }
    } catch (...) {
        // Without the memory to compare the name, iconv is asked below.
    }
    converter = ::iconv_open(value, "CP932");
    if (converter != NO_CONVERSION) return true;
    std::fprintf(stderr, "ROMKIT_CHARSET=%s: no such character set is known here; the setting is ignored\n", value);
    return false;
}

// Whether ROMKIT_CHARSET named a set; to_terminal then converts to it.
bool charset_asked = false;

}  // namespace

ConsoleOutput open_terminal()
{
    const bool terminal = ::isatty(STDOUT_FILENO) != 0;
    charset_asked = open_asked_charset(to_terminal);
    if (charset_asked) return terminal ? ConsoleOutput::TERMINAL : ConsoleOutput::CONVERTED;
    if (!terminal) return ConsoleOutput::AS_BYTES;
    to_terminal = open_converter_to_terminal();
    return ConsoleOutput::TERMINAL;
}

void write_own_text(const char* text, std::size_t length) { write_converted(to_terminal, text, length, stdout); }

void write_outside_text(const char* text, std::size_t length) { std::fwrite(text, 1, length, stdout); }

// Standard output's own buffer holds the text until a line is complete.
void flush_terminal() {}

void write_own_error_text(const char* text, std::size_t length)
{
    if (charset_asked) {
        write_converted(to_terminal, text, length, stderr);
        return;
    }
    const iconv_t converter = ::isatty(STDERR_FILENO) != 0 ? open_converter_to_terminal() : NO_CONVERSION;
    write_converted(converter, text, length, stderr);
    if (converter != NO_CONVERSION) ::iconv_close(converter);
}
