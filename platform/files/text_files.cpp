#include "files/text_files.h"

#include "files/files.h"

std::FILE* open_text_output(const char* name) { return open_stream(name, "wb"); }

std::FILE* open_text_block_output(const char* name) { return open_block_output(name); }

bool open_text_input(TextInput& input, const char* name)
{
    input = TextInput{};
    input.file = open_block_input(name, input.block, input.block_size);
    input.ended = input.file == nullptr;
    return input.file != nullptr;
}

namespace {

// Reads the next block; false at the end of the file or at a read error.
bool fill_block(TextInput& input)
{
    const std::size_t got = std::fread(input.block, 1, input.block_size, input.file);
    input.next = input.block;
    input.end = input.block + got;
    return got > 0;
}

int end_input(TextInput& input)
{
    input.ended = true;
    input.next = input.end;
    return EOF;
}

}  // namespace

int read_text_char_slowly(TextInput& input)
{
    if (input.ended) return EOF;
    if (input.next == input.end && !fill_block(input)) return end_input(input);
    const int c = *input.next++;
    if (c == 0x1A) return end_input(input);
    if (c == '\r') {
        // The line feed of a CR LF may be the first character of the next
        // block. A CR at the end of the file stays a CR.
        if (input.next == input.end && !fill_block(input)) return c;
        if (*input.next == '\n') {
            ++input.next;
            return '\n';
        }
    }
    return c;
}

void close_text_input(TextInput& input)
{
    if (input.file != nullptr) close_file(input.file);
    input = TextInput{};
    input.ended = true;
}
