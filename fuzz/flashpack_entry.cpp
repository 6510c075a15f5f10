// flashpack's own entry point, renamed so that the address harness can call it.
#define main flashpack_main
#include "../rombuilder/main.cpp"
