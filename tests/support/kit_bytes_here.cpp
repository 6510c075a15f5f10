// Compiled into every test program: its own process asks for the kit's code
// page 932 bytes as the runs of run_program do, so that the tests that run
// the programs' code in this process (death tests, run_in_process) see its
// console text as the tables expect it, whatever the locale of the tests.
#include "run_program.h"

namespace {

const bool kit_bytes_asked = (ask_for_kit_bytes_in_this_process(), true);

}  // namespace
