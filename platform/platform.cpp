#include "platform.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

bool is_null_device_name(const char* name)
{
    const char* nul = "nul";
    for (int i = 0; i < 3; ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != nul[i]) return false;
    }
    return name[3] == '\0';
}

namespace {

#ifdef _WIN32
const char* const NULL_DEVICE = "NUL";
#else
const char* const NULL_DEVICE = "/dev/null";
#endif

const char* host_name(const char* name)
{
    return is_null_device_name(name) ? NULL_DEVICE : name;
}

// Large buffers keep the number of system calls low on big programs.
constexpr std::size_t STREAM_BUFFER_SIZE = 1 << 16;

// A stream takes the size of its buffer only together with the buffer itself,
// so the streams get theirs from here: a few fixed buffers, enough for every
// stream that either program has open at once. A stream beyond them keeps the
// library's own buffer.
constexpr int STREAM_BUFFER_COUNT = 4;
char stream_buffers[STREAM_BUFFER_COUNT][STREAM_BUFFER_SIZE];
std::FILE* buffer_owners[STREAM_BUFFER_COUNT];

void lend_buffer(std::FILE* stream)
{
    for (int i = 0; i < STREAM_BUFFER_COUNT; ++i) {
        if (buffer_owners[i] == nullptr) {
            buffer_owners[i] = stream;
            std::setvbuf(stream, stream_buffers[i], _IOFBF, STREAM_BUFFER_SIZE);
            return;
        }
    }
}

// Called when the stream is closed; its buffer is free for the next one.
void take_back_buffer(std::FILE* stream)
{
    for (int i = 0; i < STREAM_BUFFER_COUNT; ++i) {
        if (buffer_owners[i] == stream) buffer_owners[i] = nullptr;
    }
}

std::FILE* open_stream(const char* name, const char* mode)
{
    std::FILE* stream = std::fopen(host_name(name), mode);
    if (stream != nullptr) lend_buffer(stream);
    return stream;
}

std::FILE* open_input(const char* name)
{
    // A directory opens for reading on this host but not on the kit's
    // consoles, where it is a file that cannot be opened.
    std::error_code error;
    if (std::filesystem::is_directory(host_name(name), error)) return nullptr;
    return open_stream(name, "rb");
}

}  // namespace

std::FILE* open_binary_input(const char* name) { return open_input(name); }

std::FILE* open_binary_output(const char* name) { return open_stream(name, "wb"); }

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
    input.file = open_input(name);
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
    if (input.file != nullptr) {
        // Before the close, while the pointer still names a stream; the
        // buffer is lent again only by a later open.
        take_back_buffer(input.file);
        std::fclose(input.file);
    }
    input.file = nullptr;
    input.ended = true;
}

bool seek_from_start(std::FILE* stream, std::uint32_t position)
{
    if (position > 0x7FFFFFFFu) return false;
    return std::fseek(stream, static_cast<long>(position), SEEK_SET) == 0;
}

bool close_file(std::FILE* stream)
{
    // Before the close, while the pointer still names a stream; the buffer
    // is lent again only by a later open, after the close has flushed it.
    take_back_buffer(stream);
    return std::fclose(stream) == 0;
}

bool same_existing_file(const char* name, const char* other_name)
{
    // Compared by the file system's own identity of a file (device and inode,
    // or their equivalent), so two spellings of one path are caught too.
    std::error_code error;
    const char* first = host_name(name);
    const char* second = host_name(other_name);
    return std::filesystem::is_regular_file(first, error) &&
           std::filesystem::is_regular_file(second, error) &&
           std::filesystem::equivalent(first, second, error);
}

void end_process(int status)
{
    finish_console();
    std::fflush(nullptr);
    std::exit(status);
}

void fail(int status, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    console_vprintf(format, arguments);
    va_end(arguments);
    end_process(status);
}
