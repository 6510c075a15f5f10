/*
 * Hands the command line to note_arguments, then to run_loadconv.
 */
#include "names/arguments.h"
#include "run_loadconv.h"

int main(int argc, char** argv)
{
    note_arguments(argc, argv);
    run_loadconv(argc, argv);
}
