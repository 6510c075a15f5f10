// Text files as the kit's consoles kept them: each line feed stored as
// CR LF, and a byte 0x1A (Ctrl-Z) ending the input. The S-record files are
// the programs' only text files.
#pragma once

#include <cstddef>
#include <cstdio>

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
