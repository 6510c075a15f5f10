/*
 * Tells whether the command line holds nothing but "--help", "/?" or "--version", and whether an
 * argument looks like an option; printing the version ends the run through end_process.
 */
#include "process/command_line.h"

#include <cstring>

#include "console/console.h"
#include "process/run_end.h"

namespace {

bool only_argument_is(int argc, char** argv, const char* text)
{
    return argc == 2 && std::strcmp(argv[1], text) == 0;
}

}  // namespace

bool asks_for_help(int argc, char** argv)
{
    return only_argument_is(argc, argv, "--help") || only_argument_is(argc, argv, "/?");
}

bool asks_for_version(int argc, char** argv) { return only_argument_is(argc, argv, "--version"); }

// A lone "-" is no option, since its second character is the terminator, and an empty argument
// stops at its first.
bool looks_like_an_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

void print_version_and_end(const char* program)
{
    // The project's version, given by the build from its one declaration.
    console_printf("%s (romkit) %s\n", program, ROMKIT_VERSION);
    end_process(0);
}
