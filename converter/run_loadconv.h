// loadconv's whole run, as a call: the entry point of the program, and of
// harnesses that run it many times in one process (see in_process.h).
#pragma once

// Converts the object file named on the command line; ends through
// end_process with the run's exit status.
[[noreturn]] void run_loadconv(int argc, char** argv);

// Puts the run-wide state back as a fresh process finds it, once the streams
// of the run are closed: the section table released, the shared areas zero.
void reset_loadconv();
