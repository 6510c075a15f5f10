// What users ask of every command-line tool before anything else: its usage
// and its version. A command line that asks only that gets it, with status 0;
// every other command line is the program's own to read.
#pragma once

// The only argument is "--help", or "/?" as Windows users type it.
bool asks_for_help(int argc, char** argv);

// The only argument is "--version".
bool asks_for_version(int argc, char** argv);

// An argument of two or more characters that begins with '-', as other
// tools spell their options ("-o", "--output"). The programs take such an
// argument for a file name, which the user seldom means.
bool looks_like_an_option(const char* argument);

// Prints "<program> (romkit) <version>" on one line and ends the run with
// status 0.
[[noreturn]] void print_version_and_end(const char* program);
