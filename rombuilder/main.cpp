#include "run_flashpack.h"

int main(int argc, char** argv) { run_flashpack(argc, argv); }
