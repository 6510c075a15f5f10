// How a run of either program ends, and the streams it leaves open.
//
// Every run ends in end_process, which flushes every stream and hands the
// status to the run-end handler. The default handler ends the process with
// that status, as the programs have always ended. A harness that runs a
// program's core many times in one process installs a handler that brings
// control back to it instead (run_in_process does); the streams that the run
// left open are then closed here, as the end of the process would have
// closed them.
#pragma once

#include <cstdio>

// Called with the run's exit status; it must not return.
using RunEndHandler = void (*)(int status);

// Installs a handler and gives the one it replaces.
RunEndHandler set_run_end_handler(RunEndHandler handler);

// Hands the status to the current handler; aborts should that handler return,
// since the run cannot go on past its end.
[[noreturn]] void call_run_end_handler(int status);

// Closes every stream opened through platform.h that is still open and gives
// its buffer back; the bytes in its buffer are stored, as at the end of a
// process.
void close_open_streams();

// Kept up to date by the opens and closes of platform.h.
void note_stream_opened(std::FILE* stream);
void note_stream_closed(std::FILE* stream);
