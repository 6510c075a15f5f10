// On POSIX the console's text is in the character set of the user's locale,
// or in the one ROMKIT_CHARSET names (any that iconv knows), whether it goes
// to a terminal, a pipe or a file: a UTF-8 user who pipes a run into grep or
// reads a build log sees the same text as on the terminal.
#include "console/terminal.h"

#include "console/charset_name.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const iconv_t NO_CONVERSION = reinterpret_cast<iconv_t>(-1);

// The set the console's text goes out in, as iconv names it; empty when it
// is code page 932 itself and the bytes go out as they stand. No set's name
// comes near this length.
char output_set[64] = "";

// From code page 932 to output_set, for standard output; NO_CONVERSION when
// the bytes go out as they stand. Standard error's one message gets a
// converter of its own, so that each stream keeps its own shift state.
iconv_t to_output = NO_CONVERSION;

// The locale that names the character set, looked up as setlocale does for
// LC_CTYPE: LC_ALL, else LC_CTYPE, else LANG (an empty one counts as unset),
// else the C locale.
const char* character_locale_name()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

// Copies a set's name into output_set; false when it does not fit.
bool choose_set(const char* name, std::size_t length)
{
    if (length >= sizeof output_set) return false;
    std::memcpy(output_set, name, length);
    output_set[length] = '\0';
    return true;
}

// The codeset of the user's locale into output_set. The programs' own
// locale stays the C locale: this one is only looked at, never set, so
// character classes and number formats stay as they are. The C locale's set
// is plain ASCII, but its terminals and logs are UTF-8 ones nowadays. A
// locale that is not installed gives the codeset its name states
// (language_territory.codeset@modifier), and a name without one UTF-8.
void choose_locale_set()
{
    const char* name = character_locale_name();
    if (std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0) {
        locale_t locale = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
        if (locale != static_cast<locale_t>(0)) {
            const char* codeset = ::nl_langinfo_l(CODESET, locale);
            const bool chosen = choose_set(codeset, std::strlen(codeset));
            ::freelocale(locale);
            if (chosen) return;
        } else {
            const char* dot = std::strchr(name, '.');
            if (dot != nullptr && dot[1] != '\0' && dot[1] != '@' &&
                choose_set(dot + 1, std::strcspn(dot + 1, "@"))) {
                return;
            }
        }
    }
    choose_set("UTF-8", 5);
}

// The bytes of one code page 932 character that starts with this byte.
std::size_t cp932_character_length(unsigned char lead)
{
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

// One call of iconv onto a stream: the input as far as it goes, or, with no
// input, the return to the initial state.
std::size_t convert_onto(iconv_t converter, char** in, std::size_t* in_left, std::FILE* stream)
{
    char buffer[1024];
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = ::iconv(converter, in, in_left, &out, &out_left);
    std::fwrite(buffer, 1, sizeof buffer - out_left, stream);
    return result;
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
        if (convert_onto(converter, &in, &in_left, stream) == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the set lacks: '?', the replacement iconv's own
            // transliteration uses, in its place, itself through the
            // converter, which may have to shift back before it.
            char question_mark[] = "?";
            char* mark = question_mark;
            std::size_t mark_left = 1;
            convert_onto(converter, &mark, &mark_left, stream);
            std::size_t skipped = cp932_character_length(static_cast<unsigned char>(*in));
            if (skipped > in_left) skipped = in_left;
            in += skipped;
            in_left -= skipped;
        }
    }
}

// The converter's return to its initial state, onto the stream.
void end_conversion(iconv_t converter, std::FILE* stream)
{
    if (converter != NO_CONVERSION) convert_onto(converter, nullptr, nullptr, stream);
}

// From code page 932 to output_set; NO_CONVERSION for code page 932 itself.
iconv_t open_converter()
{
    return output_set[0] == '\0' ? NO_CONVERSION : ::iconv_open(output_set, "CP932");
}

// Whether a converter writes the printable ASCII characters and the line
// feed as themselves, byte for byte: numbers and names go out as the bytes
// they are between the converted text, which only such a set can hold
// (UTF-16, UTF-32 and UTF-7 cannot). The converter is back in its initial
// state afterwards.
bool keeps_ascii(iconv_t converter)
{
    char ascii[96];
    for (int i = 0; i < 95; ++i) ascii[i] = static_cast<char>(0x20 + i);
    ascii[95] = '\n';
    char converted[sizeof ascii + 1];
    char* in = ascii;
    std::size_t in_left = sizeof ascii;
    char* out = converted;
    std::size_t out_left = sizeof converted;
    // Too much output, or any the end of the conversion adds, fails the test.
    bool same = ::iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) &&
                ::iconv(converter, nullptr, nullptr, &out, &out_left) != static_cast<std::size_t>(-1) &&
                in_left == 0 && out_left == 1 && std::memcmp(converted, ascii, sizeof ascii) == 0;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return same;
}

// A converter from code page 932 to output_set that keeps ASCII as it is,
// NO_CONVERSION for code page 932 itself; or why there is none: iconv
// knows no such set, or the set fails keeps_ascii.
CharsetRefusal open_output_converter()
{
    to_output = open_converter();
    if (output_set[0] == '\0') return CharsetRefusal::none;
    if (to_output == NO_CONVERSION) return CharsetRefusal::unknown;
    if (keeps_ascii(to_output)) return CharsetRefusal::none;
    ::iconv_close(to_output);
    to_output = NO_CONVERSION;
    return CharsetRefusal::keeps_no_ascii;
}

// The set named by ROMKIT_CHARSET into output_set, when it names one that
// iconv knows and that keeps ASCII as it is (empty for code page 932
// itself), with to_output opened to it; false when it is unset or blank, or
// names no such set, which is noted for the warning.
bool choose_asked_set()
{
    const std::string_view asked = asked_charset();
    if (asked.empty()) return false;
    if (is_shift_jis(asked)) {
        output_set[0] = '\0';
        return true;
    }
    const CharsetRefusal refusal =
        choose_set(asked.data(), asked.size()) ? open_output_converter() : CharsetRefusal::unknown;
    if (refusal == CharsetRefusal::none) return true;
    note_charset_refused(refusal);
    return false;
}

}  // namespace

ConsoleOutput open_terminal()
{
    if (!choose_asked_set()) {
        choose_locale_set();
        if (is_shift_jis(output_set)) output_set[0] = '\0';
        // A locale's set that iconv does not know, or that does not keep
        // ASCII as it is: UTF-8, the likeliest one.
        if (open_output_converter() != CharsetRefusal::none) {
            choose_set("UTF-8", 5);
            to_output = open_converter();
        }
    }
    if (::isatty(STDOUT_FILENO) != 0) return ConsoleOutput::TERMINAL;
    return to_output == NO_CONVERSION ? ConsoleOutput::AS_BYTES : ConsoleOutput::CONVERTED;
}

void write_own_text(const char* text, std::size_t length) { write_converted(to_output, text, length, stdout); }

// A name goes out as the bytes it is; in a set with shift states, only
// after the text before it has shifted back to where those bytes mean what
// they mean in ASCII.
void write_outside_text(const char* text, std::size_t length)
{
    end_conversion(to_output, stdout);
    std::fwrite(text, 1, length, stdout);
}

// Standard output's own buffer holds the text until a line is complete.
void flush_terminal() {}

void return_to_initial_state() { end_conversion(to_output, stdout); }

void write_own_error_text(const char* text, std::size_t length)
{
    const iconv_t to_errors = open_converter();
    write_converted(to_errors, text, length, stderr);
    end_conversion(to_errors, stderr);
    if (to_errors != NO_CONVERSION) ::iconv_close(to_errors);
}

void write_outside_error_text(const char* text, std::size_t length) { std::fwrite(text, 1, length, stderr); }

// The set is code page 932 only where ROMKIT_CHARSET or the locale named it.
bool kit_bytes_asked() { return output_set[0] == '\0'; }
