// flashpack's whole run, as a call: the entry point of the program, and of
// harnesses that run it many times in one process (see in_process.h).
#pragma once

// Builds the ROM files that the command line asks for; ends through
// end_process with the run's exit status.
[[noreturn]] void run_flashpack(int argc, char** argv);

// Puts the run-wide state back as a fresh process finds it, once the streams
// of the run are closed: an empty image and map, the settings' first values,
// the assembly's start.
void reset_flashpack();
