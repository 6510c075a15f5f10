#include "run_end.h"

#include "platform.h"

#include <cstdlib>

namespace {

[[noreturn]] void exit_process(int status) { std::exit(status); }

RunEndHandler run_end_handler = exit_process;

// Either program has at most two streams open at once (loadconv's object file
// and one output); a stream beyond this table is not noted, and only a run
// brought back by a handler would leave it open.
constexpr int MAX_OPEN_STREAMS = 8;
std::FILE* open_streams[MAX_OPEN_STREAMS];

}  // namespace

RunEndHandler set_run_end_handler(RunEndHandler handler)
{
    const RunEndHandler previous = run_end_handler;
    run_end_handler = handler;
    return previous;
}

void call_run_end_handler(int status)
{
    run_end_handler(status);
    std::abort();
}

void close_open_streams()
{
    // In the order they were opened; close_file takes each off the table.
    for (std::FILE*& stream : open_streams) {
        if (stream != nullptr) close_file(stream);
    }
}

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
