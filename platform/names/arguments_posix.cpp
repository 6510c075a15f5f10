// A POSIX host hands a program its names as the bytes it opens them by:
// nothing to note.
#include "names/arguments.h"

void note_arguments(int, char**) {}
