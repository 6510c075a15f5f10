// How a run of either program ends.
//
// Every run ends in end_process, which finishes the console, flushes every
// stream and hands the status to the run-end handler. The default handler
// ends the process with that status, as the programs have always ended. A
// harness that runs a program's core many times in one process installs a
// handler that brings control back to it instead (run_in_process does), and
// then closes the streams the run left open (close_open_streams, files.h).
#pragma once

// Finishes the console's last line (see finish_console), flushes every
// stream and ends the run with the given status, through the run-end
// handler; a run that would end 0 after standard output lost text ends with
// the status the program gave for that (see set_lost_output_report).
[[noreturn]] void end_process(int status);

// Prints a message on standard output, through the console like
// console_printf, and ends the run with the status.
[[noreturn]] void fail(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Called with the run's exit status; it must not return.
using RunEndHandler = void (*)(int status);

// Installs a handler and gives the one it replaces.
RunEndHandler set_run_end_handler(RunEndHandler handler);
