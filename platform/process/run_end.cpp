/*
 * Ends every run: the console is finished and may replace the status, all streams are flushed, and
 * the installed handler, by default std::exit, gets the status; fail prints a message first.
 */
#include "process/run_end.h"

#include "console/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void exit_process(int status) { std::exit(status); }

RunEndHandler run_end_handler = exit_process;

}  // namespace

RunEndHandler set_run_end_handler(RunEndHandler handler)
{
    const RunEndHandler previous = run_end_handler;
    run_end_handler = handler;
    return previous;
}

void end_process(int status)
{
    finish_console();
    status = final_console_status(status);
    // Needed before the handler: a harness handler throws instead of exiting, so nothing else
    // would flush buffered output.
    std::fflush(nullptr);
    run_end_handler(status);
    // The run cannot go on past its end, whatever a handler did.
    std::abort();
}

void fail(int status, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    console_vprintf(format, arguments);
    va_end(arguments);
    end_process(status);
}
