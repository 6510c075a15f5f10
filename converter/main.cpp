#include "run_loadconv.h"

int main(int argc, char** argv) { run_loadconv(argc, argv); }
