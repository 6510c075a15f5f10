// The terminal behind standard output and the character set the console's
// text goes out in, one implementation for each host: whether there is a
// terminal, and how each kind of text reaches it.
//
// The user may name the set of all console output in the environment
// variable ROMKIT_CHARSET (UTF-8, CP932 or SHIFT_JIS everywhere; on POSIX any
// set the converter knows, on Windows a code page by number or name), for
// logs read with tools of another set. Unset or empty, output that is no
// terminal gets the programs' code page 932 bytes as they stand. A value
// that names no set known here is said once on standard error and ignored.
#pragma once

#include <cstddef>

// Where standard output goes, and so how its text is written.
enum class ConsoleOutput {
    AS_BYTES,   // no terminal, no set asked for: the bytes as they stand
    CONVERTED,  // no terminal, a set asked for: through the writers below
    TERMINAL,   // a terminal: through the writers below
};

// Asked once per run, before anything is printed: where standard output
// goes, and, unless AS_BYTES, the set the two writers below write in (the
// one asked for, else the terminal's).
ConsoleOutput open_terminal();

// The program's own text, code page 932, in the terminal's character set.
// A character the terminal's set lacks becomes the converter's replacement
// character; nothing here ever fails a run.
void write_own_text(const char* text, std::size_t length);

// Text from outside the program (names from the command line or from a
// file), already in the host's own encoding.
void write_outside_text(const char* text, std::size_t length);

// Called after each message: what the writers above held back goes out.
void flush_terminal();

// The program's own text, code page 932, on standard error: in the set asked
// for, else in the set of the terminal behind it, else the bytes as they
// stand. For the one message a run may print there, after open_terminal.
void write_own_error_text(const char* text, std::size_t length);
