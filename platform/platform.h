// The host behind both programs.
//
// The programs were written for a Windows console, whose C runtime gave them
// a few things for free: text-mode files that store each line feed as CR LF
// and stop reading at a Ctrl-Z, a null device called "nul", file positions
// that are signed 32-bit numbers, directories that cannot be opened as files,
// and a console that shows their code page 932 text (console.h, which every
// program reaches through this header). This is the one place that knows the host and gives every host that
// same behaviour, so that the rest of the code reads the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "console.h"

// True for the name nul in any case: the null device, as on the kit's
// consoles. Every open below maps it to the host's null device.
bool is_null_device_name(const char* name);

// Every stream opened here has one of a few fixed buffers lent to it; close
// it with close_file (a TextInput with close_text_input), which gives the
// buffer back. std::fclose would keep the buffer taken.

// Opens an existing file for reading byte for byte. Null when it cannot be
// opened, a directory included. Close it with close_file.
std::FILE* open_binary_input(const char* name);

// Opens a file for writing byte for byte, creating it or emptying it. Close it
// with close_file.
std::FILE* open_binary_output(const char* name);

// Opens a file for writing text, creating it or emptying it; write its
// contents with write_text so that line ends are stored as CR LF. Close it
// with close_file.
std::FILE* open_text_output(const char* name);

// Writes text to a file from open_text_output, each line feed stored as
// CR LF. False when the stream did not take all of it.
bool write_text(std::FILE* stream, const char* text, std::size_t length);

// A text file open for reading: CR LF reads as one line feed, and a byte 0x1A
// ends the input as if the file ended there.
struct TextInput {
    std::FILE* file = nullptr;
    bool ended = false;
};

// False when the file cannot be opened, a directory included. Close it with
// close_text_input.
bool open_text_input(TextInput& input, const char* name);

// The next character (0 to 255), or EOF at the end of the input.
int read_text_char(TextInput& input);

// Closes the file and gives its buffer back; reading on gives EOF.
void close_text_input(TextInput& input);

// Seeks to a position counted from the start of the file. File positions are
// signed 32-bit numbers, so a position of 2^31 or more fails; a position
// beyond the end of the file succeeds, and the next read finds nothing.
bool seek_from_start(std::FILE* stream, std::uint32_t position);

// Closes a stream from one of the opens above and gives its buffer back; false
// when the last buffered bytes could not be stored.
bool close_file(std::FILE* stream);

// True when both names open the same existing regular file, so that opening
// one for writing would empty the other. Devices never count.
bool same_existing_file(const char* name, const char* other_name);

// True when the output named output_name would write over the file that
// other_name names, an input or another output of the run (null: none): the
// same existing regular file, or, while neither exists yet, one new file
// named twice (o.s and ./o.s), which the later output would replace. Each
// output is checked against every other name before it is opened, so that a
// clash is refused before anything is written. Devices never count.
bool writes_over(const char* output_name, const char* other_name);

// Finishes the console's last line (see finish_console), flushes every
// stream and ends the process with the given status (through the run-end
// handler of run_end.h, which a test harness may replace).
[[noreturn]] void end_process(int status);

// Prints a message on standard output, through the console like
// console_printf, and ends the process with the status.
[[noreturn]] void fail(int status, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
