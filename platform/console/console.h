// Standard output, as the user reads it.
//
// The programs' own text is code page 932, the encoding of the kit's
// Japanese consoles. It goes out in the user's character set (terminal.h
// says which one that is on each host): where that is code page 932 and the
// output is no terminal, exactly as the programs made it, byte for byte, as
// the kit's scripts and logs expect; otherwise converted to that set on the
// way out. What comes from outside the program (file names, section names,
// the text of an S0 record) is already in the host's encoding and is never
// converted from 932.
//
// The programs' own text is Japanese, the kit's language. Where the user's
// language is another (language.h says how it is chosen), each text the
// programs pass here (a format, a usage text, a warning, the lost output's
// message) is looked up whole in the message catalog and its English text
// printed in its place, with the same conversions of the same arguments.
#pragma once

#include <cstdarg>

// Prints like printf: the text of the format is the program's own, and every
// conversion's result (above all each %s argument) comes from outside.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_vprintf(const char* format, std::va_list arguments) __attribute__((format(printf, 1, 0)));

// Prints a warning on standard error, formatted like console_printf, as one
// line: a line break follows it. Standard output and standard error each
// stay what they were for the run's result; a warning only says what the
// user would otherwise not see (a file cut short, a name taken otherwise
// than meant). Standard output is flushed first, so that on a terminal that
// shows both the warning stands after what was printed before it.
void console_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the program's own text as it stands, not as a format: a usage text
// or a message chosen by the caller.
void console_text(const char* text);

// What a run that would end with status 0 ends with instead when standard
// output did not take all that was written to it (a full disk, a device that
// refuses it): the program's status for a failed output, and its message for
// one, printed on standard error. Each program says so as it starts.
void set_lost_output_report(int status, const char* message);

// Flushes standard output and gives the status the run ends with: the one
// asked for, or the lost output's status when the run would have ended 0 and
// standard output lost text; then the message is printed on standard error,
// in the character set of standard output's text. Called once as the run
// ends, after finish_console.
int final_console_status(int status);

// Called once as the process ends. Converted text is returned to its
// converter's initial state, and on a terminal or wherever the text was
// converted, a run whose output did not end with a line break gets one, so
// that the shell's prompt, or the next line of a log, starts on a line of its
// own. Code page 932 bytes that go to a pipe or a file get nothing.
void finish_console();
