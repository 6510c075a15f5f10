#include "text_files.h"

#include "files.h"

#include <cstring>

std::FILE* open_text_output(const char* name) { return open_stream(name, "wb"); }

bool write_text(std::FILE* stream, const char* text, std::size_t length)
{
    // Each line feed becomes CR LF on the way through a local buffer, so that
    // a text of many lines costs one write per buffer, not one per line.
    char buffer[1 << 14];
    std::size_t used = 0;
    while (length > 0) {
        const void* line_feed = std::memchr(text, '\n', length);
        const std::size_t part = line_feed == nullptr
                                     ? length
                                     : static_cast<std::size_t>(static_cast<const char*>(line_feed) - text) + 1;
        if (used + part + 1 > sizeof buffer) {
            if (std::fwrite(buffer, 1, used, stream) != used) return false;
            used = 0;
        }
        if (part + 1 > sizeof buffer) {
            // A line longer than the whole buffer goes out in two pieces.
            const std::size_t body = line_feed == nullptr ? part : part - 1;
            if (std::fwrite(text, 1, body, stream) != body) return false;
            if (line_feed != nullptr && std::fwrite("\r\n", 1, 2, stream) != 2) return false;
        } else {
            std::memcpy(buffer + used, text, part);
            used += part;
            if (line_feed != nullptr) {
                buffer[used - 1] = '\r';
                buffer[used++] = '\n';
            }
        }
        text += part;
        length -= part;
    }
    return std::fwrite(buffer, 1, used, stream) == used;
}

bool open_text_input(TextInput& input, const char* name)
{
    input.file = open_stream(name, "rb");
    input.ended = false;
    return input.file != nullptr;
}

int read_text_char(TextInput& input)
{
    if (input.ended) return EOF;
    int c = std::getc(input.file);
    if (c == '\r') {
        int next = std::getc(input.file);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, input.file);
    }
    if (c == 0x1A || c == EOF) {
        input.ended = true;
        return EOF;
    }
    return c;
}

void close_text_input(TextInput& input)
{
    if (input.file != nullptr) close_file(input.file);
    input.file = nullptr;
    input.ended = true;
}
