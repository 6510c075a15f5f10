// Runs a program's core as a call rather than as a process, so that a fuzzer
// or a test can run it many times in one process.
#pragma once

// A program's core: runs one command line and ends through end_process.
using ProgramRun = void (*)(int argc, char** argv);
// Puts a program's run-wide state back as a fresh process finds it.
using ProgramReset = void (*)();

// Runs the core on the command line and gives the exit status with which the
// process would have ended. Afterwards the streams the run left open are
// closed, as the end of the process would have closed them, and reset readies
// the program for the next run. Not reentrant: one run at a time. A core
// that returned instead of ending its run would give -1.
int run_in_process(ProgramRun run, ProgramReset reset, int argc, char** argv);
