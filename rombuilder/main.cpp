/*
 * Passes the command line to note_arguments, then to run_flashpack, which never returns.
 */
#include "names/arguments.h"
#include "run_flashpack.h"

int main(int argc, char** argv)
{
    note_arguments(argc, argv);
    run_flashpack(argc, argv);
}
