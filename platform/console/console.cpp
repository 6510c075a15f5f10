#include "console/console.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "console/charset_name.h"
#include "console/console_format.h"
#include "console/language.h"
#include "console/shared_destination.h"
#include "console/terminal.h"
#include "messages/message_catalog.h"

namespace {

bool destination_known = false;
ConsoleOutput destination = ConsoleOutput::AS_BYTES;

// Chosen with the destination, since code page 932 asked for keeps the
// kit's Japanese.
Language language = Language::JAPANESE;

// Something was printed on standard output and its last byte was no line
// feed. (A line feed byte is a line feed in every text printed: in code page
// 932 and in the hosts' encodings it is never part of another character.)
bool line_left_open = false;

// See set_lost_output_report.
int lost_output_status = 0;
const char* lost_output_message = nullptr;

// True when the text goes through the terminal's writers rather than out as
// the bytes it is.
bool through_writers()
{
    if (!destination_known) {
        destination = open_terminal();
        language = messages_language(kit_bytes_asked());
        destination_known = true;
        // A set refused is said in the language just chosen.
        warn_of_refused_charset();
    }
    return destination != ConsoleOutput::AS_BYTES;
}

// The program's own text in the run's language: in Japanese as it stands,
// in English the catalog's text in its place, its conversions the same.
const char* in_language(const char* text)
{
    through_writers();
    return language == Language::ENGLISH ? english_for(text) : text;
}

void print_own_text(const char* text, std::size_t length)
{
    write_own_text(text, length);
    line_left_open = text[length - 1] != '\n';
}

void print_outside_text(const char* text, std::size_t length)
{
    write_outside_text(text, length);
    line_left_open = text[length - 1] != '\n';
}

const PieceWriter TERMINAL_WRITER = {print_own_text, print_outside_text};

const PieceWriter ERROR_WRITER = {write_own_error_text, write_outside_error_text};

// Code page 932 that is no terminal: the bytes exactly as printf makes them,
// formatted first so that whether the line is left open is known.
void print_as_bytes(const char* format, std::va_list arguments)
{
    std::va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length <= 0) return;
    const auto size = static_cast<std::size_t>(length);
    std::string text(size + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    std::fwrite(text.data(), 1, size, stdout);
    line_left_open = text[size - 1] != '\n';
}

// A warning starts on a line of its own. Where standard output's line is
// still open (an error message that ends without a line break) and standard
// error shows on the same terminal or goes into the same file or pipe,
// standard error ends that line before the warning; standard output's
// bytes stay as they are, and its line counts as closed, so that no empty
// line follows at the end of the run.
void close_shared_line()
{
    if (!line_left_open || !errors_share_output_destination()) return;
    // A set with shift states ends standard output's text in its initial
    // state first, as at the end of a run.
    if (through_writers()) return_to_initial_state();
    flush_terminal();
    std::fflush(stdout);
    write_own_error_text("\n", 1);
    line_left_open = false;
}

}  // namespace

void console_vprintf(const char* format, std::va_list arguments)
{
    format = in_language(format);
    // Code page 932 that is no terminal gets the bytes exactly as printf
    // makes them.
    if (!through_writers()) {
        print_as_bytes(format, arguments);
        return;
    }
    format_in_pieces(TERMINAL_WRITER, format, arguments);
    flush_terminal();
}

void console_printf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    console_vprintf(format, arguments);
    va_end(arguments);
}

void console_warning(const char* format, ...)
{
    // The set of standard error's text is known only once standard output's
    // is.
    const char* text = in_language(format);
    std::fflush(stdout);
    close_shared_line();
    std::va_list arguments;
    va_start(arguments, format);
    format_in_pieces(ERROR_WRITER, text, arguments);
    va_end(arguments);
    write_own_error_text("\n", 1);
    std::fflush(stderr);
}

void console_text(const char* text)
{
    text = in_language(text);
    const std::size_t length = std::strlen(text);
    if (!through_writers()) {
        std::fwrite(text, 1, length, stdout);
        if (length > 0) line_left_open = text[length - 1] != '\n';
        return;
    }
    if (length > 0) print_own_text(text, length);
    flush_terminal();
}

void set_lost_output_report(int status, const char* message)
{
    lost_output_status = status;
    lost_output_message = message;
}

int final_console_status(int status)
{
    // The set of standard error's message is known only once standard
    // output's is.
    through_writers();
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    // A harness runs the next run on the same stream.
    std::clearerr(stdout);
    if (!lost || status != 0 || lost_output_message == nullptr) return status;
    const char* message = in_language(lost_output_message);
    write_own_error_text(message, std::strlen(message));
    std::fflush(stderr);
    return lost_output_status;
}

void finish_console()
{
    if (!destination_known || destination == ConsoleOutput::AS_BYTES) return;
    // The line break goes through the converter as the programs' own text
    // does, after the return to the initial state that a set with shift
    // states needs before it; the text then ends in that state either way.
    if (line_left_open) {
        return_to_initial_state();
        print_own_text("\n", 1);
    }
    return_to_initial_state();
    flush_terminal();
}
