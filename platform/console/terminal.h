// The terminal behind standard output and the character set the console's
// text goes out in, one implementation for each host: whether there is a
// terminal, and how each kind of text reaches it.
//
// The user may name the set of all console output in the environment
// variable ROMKIT_CHARSET (UTF-8, CP932 or SHIFT_JIS everywhere; on POSIX any
// set the converter knows, on Windows a code page by number or by a common
// name), blanks around the value ignored. A value that names no set known
// here is ignored, and so is a set in which the printable ASCII characters
// and the line feed are not the same bytes as in ASCII (UTF-16, UTF-32,
// UTF-7): numbers and names go out as those bytes between the converted
// text. Either is noted (charset_name.h) and said once as a warning. Where ROMKIT_CHARSET names none:
//   - on POSIX the set is the codeset of the user's locale, wherever the
//     output goes (terminal, pipe or file), or UTF-8 when iconv knows no
//     such set or the set does not keep ASCII;
//   - on Windows a console takes UTF-16, and output that is no console gets
//     the programs' code page 932 bytes as they stand.
// Code page 932 (Shift_JIS by any name) is the programs' own set: where it
// is the set of output that is no terminal, the bytes go out exactly as the
// programs made them, with nothing added.
#pragma once

#include <cstddef>

// Where standard output goes, and so how its text is written.
enum class ConsoleOutput {
    AS_BYTES,   // no terminal, code page 932: the bytes as they stand
    CONVERTED,  // no terminal, another set: through the writers below
    TERMINAL,   // a terminal: through the writers below
};

// Asked once per run, before anything is printed: where standard output
// goes, and, unless AS_BYTES, the set the writers below write in.
ConsoleOutput open_terminal();

// The program's own text, code page 932, in the output's character set. A
// character the set lacks becomes the converter's replacement character;
// nothing here ever fails a run.
void write_own_text(const char* text, std::size_t length);

// Text from outside the program (names from the command line or from a
// file), in the host's own encoding.
void write_outside_text(const char* text, std::size_t length);

// Called after each message: what the writers above held back goes out.
void flush_terminal();

// Standard output's conversion back in its initial state, with what that
// takes written out: the return sequence of a set with shift states
// (ISO-2022-JP), so that the text ends in the state it began in, and a
// line break after it means a line break. Nothing for other sets.
void return_to_initial_state();

// The program's own text, code page 932, on standard error, in the set of
// standard output's text (on Windows: a console's UTF-16 where standard
// error is one), converted with a conversion state of its own and returned
// to its initial state at the end. For the one message a run may print
// there, after open_terminal, and for the pieces of a warning.
void write_own_error_text(const char* text, std::size_t length);

// Text from outside the program (a name) on standard error, beside the own
// text of write_own_error_text: as write_outside_text writes it on standard
// output.
void write_outside_error_text(const char* text, std::size_t length);

// True when the console writes code page 932 because the user asked for it:
// ROMKIT_CHARSET names it, or, on POSIX, the locale's set is Shift_JIS.
// (Windows output that is no console writes it unasked.) After
// open_terminal.
bool kit_bytes_asked();
