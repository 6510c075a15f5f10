#include "files/files.h"

#include "files/host_files.h"

namespace {

// Large buffers keep the number of system calls low on big programs.
constexpr std::size_t STREAM_BUFFER_SIZE = 1 << 16;

// A stream takes the size of its buffer only together with the buffer itself,
// so the streams get theirs from here: a few fixed buffers, enough for every
// stream that either program has open at once. A stream beyond them keeps the
// library's own buffer.
constexpr int STREAM_BUFFER_COUNT = 4;
char stream_buffers[STREAM_BUFFER_COUNT][STREAM_BUFFER_SIZE];
std::FILE* buffer_owners[STREAM_BUFFER_COUNT];

// A free buffer, now owned by the stream; null when all are taken.
char* take_free_buffer(std::FILE* stream)
{
    for (int i = 0; i < STREAM_BUFFER_COUNT; ++i) {
        if (buffer_owners[i] == nullptr) {
            buffer_owners[i] = stream;
            return stream_buffers[i];
        }
    }
    return nullptr;
}

void lend_buffer(std::FILE* stream)
{
    if (char* buffer = take_free_buffer(stream)) std::setvbuf(stream, buffer, _IOFBF, STREAM_BUFFER_SIZE);
}

// Called when the stream is closed; its buffer is free for the next one.
void take_back_buffer(std::FILE* stream)
{
    for (int i = 0; i < STREAM_BUFFER_COUNT; ++i) {
        if (buffer_owners[i] == stream) buffer_owners[i] = nullptr;
    }
}

// The streams open now, so that a run ended without ending the process can
// have them closed (close_open_streams). Either program has at most two
// streams open at once (loadconv's object file and one output); a stream
// beyond this table is not noted, and only a run brought back by a harness
// would leave it open.
constexpr int MAX_OPEN_STREAMS = 8;
std::FILE* open_streams[MAX_OPEN_STREAMS];

void note_stream_opened(std::FILE* stream)
{
    for (std::FILE*& slot : open_streams) {
        if (slot == nullptr) {
            slot = stream;
            return;
        }
    }
}

void note_stream_closed(std::FILE* stream)
{
    for (std::FILE*& slot : open_streams) {
        if (slot == stream) slot = nullptr;
    }
}

// How a stream opened here buffers: through a lent buffer, or not at all,
// for a reader or writer that moves whole blocks itself.
enum class Buffering { LENT, NONE };

std::FILE* open_noted(const char* name, const char* mode, Buffering buffering)
{
    // A directory opens for reading on some hosts but not on the kit's
    // consoles, where it is a file that cannot be opened.
    if (mode[0] == 'r' && is_host_directory(name)) return nullptr;
    std::FILE* stream = open_host_stream(name, mode);
    if (stream == nullptr) return nullptr;
    if (buffering == Buffering::LENT) {
        lend_buffer(stream);
    } else {
        std::setvbuf(stream, nullptr, _IONBF, 0);
    }
    note_stream_opened(stream);
    return stream;
}

}  // namespace

std::FILE* open_stream(const char* name, const char* mode) { return open_noted(name, mode, Buffering::LENT); }

std::FILE* open_block_input(const char* name, unsigned char*& block, std::size_t& block_size)
{
    // The reader takes whole blocks: a buffer in the stream would only copy
    // them once more, so the buffer is lent to the reader instead.
    std::FILE* stream = open_noted(name, "rb", Buffering::NONE);
    if (stream == nullptr) return nullptr;
    char* buffer = take_free_buffer(stream);
    if (buffer == nullptr) {
        // Either program has at most two files open at once, and a harness
        // closes them between runs; four buffers are never all taken.
        close_file(stream);
        return nullptr;
    }
    block = reinterpret_cast<unsigned char*>(buffer);
    block_size = STREAM_BUFFER_SIZE;
    return stream;
}

std::FILE* open_block_output(const char* name) { return open_noted(name, "wb", Buffering::NONE); }

std::FILE* open_binary_input(const char* name) { return open_stream(name, "rb"); }

std::FILE* open_binary_output(const char* name) { return open_stream(name, "wb"); }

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

void close_open_streams()
{
    // In the order they were opened; close_file takes each off the table.
    for (std::FILE*& stream : open_streams) {
        if (stream != nullptr) close_file(stream);
    }
}
