// Text files as the kit's consoles kept them: each line ended by CR LF, and
// a byte 0x1A (Ctrl-Z) ending the input. The S-record files are the
// programs' only text files.
#pragma once

#include <cstddef>
#include <cstdio>

// Opens a file for writing text, creating it or emptying it. Its writer
// ends each line with CR LF itself (the S-record lines are formatted so), and
// the text goes to the file as it stands. Close it with close_file.
std::FILE* open_text_output(const char* name);

// The same for a writer that gathers its lines into blocks itself and
// writes each block with one call: the stream keeps no buffer of its own.
std::FILE* open_text_block_output(const char* name);

// A text file open for reading: CR LF reads as one line feed, and a byte 0x1A
// ends the input as if the file ended there. The file is read a block at a
// time into a buffer lent by the platform, and the characters are handed out
// from there: a user program of megabytes is millions of characters.
struct TextInput {
    std::FILE* file = nullptr;
    unsigned char* block = nullptr;      // the buffer, while the file is open
    std::size_t block_size = 0;
    const unsigned char* next = nullptr; // the next character not read yet
    const unsigned char* end = nullptr;  // the end of what the block holds
    bool ended = false;
};

// False when the file cannot be opened, a directory included. Close it with
// close_text_input.
bool open_text_input(TextInput& input, const char* name);

// What read_text_char does when the next character is not a plain one
// already in the block: reads the next block, joins CR LF (across blocks
// too) and ends the input at 0x1A, at the end of the file or at a read error.
int read_text_char_slowly(TextInput& input);

// The next character (0 to 255), or EOF at the end of the input.
inline int read_text_char(TextInput& input)
{
    if (input.next != input.end) {
        const int c = *input.next;
        if (c != '\r' && c != 0x1A) {
            ++input.next;
            return c;
        }
    }
    return read_text_char_slowly(input);
}

// For a reader that looks at characters before it takes them: the next n
// characters when they are already in the block, else null. Only what
// read_text_char would give unchanged may be taken this way (with
// skip_text_chars): no CR and no 0x1A.
inline const unsigned char* peek_text_chars(const TextInput& input, std::size_t n)
{
    return static_cast<std::size_t>(input.end - input.next) >= n ? input.next : nullptr;
}

inline void skip_text_chars(TextInput& input, std::size_t n) { input.next += n; }

// Closes the file and gives its buffer back; reading on gives EOF.
void close_text_input(TextInput& input);
