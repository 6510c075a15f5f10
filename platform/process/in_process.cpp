#include "process/in_process.h"

#include "files/files.h"
#include "process/run_end.h"

namespace {

// The end of a run, carried back to run_in_process. An exception rather than
// a long jump: the frames between a failure and the harness are unwound as the
// language defines it, any destructor in them runs, and none of the programs'
// code catches anything, so nothing but the catch below can stop it.
struct RunEnded {
    int status;
};

[[noreturn]] void throw_run_end(int status) { throw RunEnded{status}; }

}  // namespace

int run_in_process(ProgramRun run, ProgramReset reset, int argc, char** argv)
{
    const RunEndHandler previous = set_run_end_handler(throw_run_end);
    int status = -1;
    try {
        run(argc, argv);
    } catch (const RunEnded& end) {
        status = end.status;
    }
    set_run_end_handler(previous);
    close_open_streams();
    reset();
    return status;
}
