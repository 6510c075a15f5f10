// The command line's arguments, as each host holds them.
//
// The programs take every name as the bytes of their narrow arguments, and
// print and write a name as those bytes. A Windows host holds its command line
// as UTF-16, and the narrow arguments are that text in the ANSI code page,
// where a character the code page lacks becomes a look-alike or '?'. So that
// such a name still opens, the platform notes which UTF-16 argument each
// narrow one stands for, and opens, compares and shows the name by that.
#pragma once

// Called once by each program's main, before anything else, with main's own
// arguments; these very strings are the names the platform then knows.
void note_arguments(int argc, char** argv);
