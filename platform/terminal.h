// The terminal behind standard output, one implementation for each host:
// whether there is one, and how each kind of text reaches it.
#pragma once

#include <cstddef>

// True when standard output is a terminal; asked once per run, before
// anything is printed. On a terminal it also finds the terminal's
// character set, for the two writers below.
bool open_terminal();

// The program's own text, code page 932, in the terminal's character set.
// A character the terminal's set lacks becomes the converter's replacement
// character; nothing here ever fails a run.
void write_own_text(const char* text, std::size_t length);

// Text from outside the program (names from the command line or from a
// file), already in the host's own encoding.
void write_outside_text(const char* text, std::size_t length);

// Called after each message: what the writers above held back goes out.
void flush_terminal();

// The program's own text, code page 932, on standard error: in the character
// set of the terminal behind it, when there is one, else the bytes as they
// stand. For the one message a run may print there.
void write_own_error_text(const char* text, std::size_t length);
