#include "platform.h"
#include "run_end.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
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
    if (stream != nullptr) {
        lend_buffer(stream);
        note_stream_opened(stream);
    }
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
        note_stream_closed(input.file);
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
    note_stream_closed(stream);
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

namespace {

// A name that no file may take on the kit's consoles since it names a device:
// CON, PRN, AUX, NUL, COM1-COM9 or LPT1-LPT9, in any case and with any
// extension, in any folder. Such a name never "exists" as a file, so without
// this two of them would look like one new file named twice.
bool is_device_name(const std::filesystem::path& path)
{
#ifdef _WIN32
    std::wstring stem = path.filename().native();
    stem = stem.substr(0, stem.find(L'.'));
    for (wchar_t& c : stem) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL") return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           stem[3] >= L'1' && stem[3] <= L'9';
#else
    (void)path;
    return false;
#endif
}

// Where opening a file that does not exist yet would create it: the path made
// whole and resolved, a symbolic link at its end followed to the file it
// names, as the open follows it.
std::filesystem::path where_created(const char* name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    // The limit only stops a loop of links; the open would fail on one anyway.
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

bool same_place(const std::filesystem::path& path, const std::filesystem::path& other)
{
#ifdef _WIN32
    // The host's file names ignore the case of letters.
    const std::wstring& a = path.native();
    const std::wstring& b = other.native();
    auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
#else
    return path == other;
#endif
}

bool is_missing(const char* name)
{
    std::error_code error;
    return std::filesystem::status(name, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

bool writes_over(const char* output_name, const char* other_name)
{
    if (other_name == nullptr) return false;
    if (same_existing_file(output_name, other_name)) return true;
    if (is_null_device_name(output_name) || is_null_device_name(other_name)) return false;
    if (is_device_name(output_name) || is_device_name(other_name)) return false;
    // Two names of one file that is not there yet: the first output would be
    // written and then replaced by the second.
    return is_missing(output_name) && is_missing(other_name) &&
           same_place(where_created(output_name), where_created(other_name));
}

void end_process(int status)
{
    finish_console();
    std::fflush(nullptr);
    call_run_end_handler(status);
}

void fail(int status, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    console_vprintf(format, arguments);
    va_end(arguments);
    end_process(status);
}
