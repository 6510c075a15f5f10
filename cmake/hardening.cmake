# The hardening Debian builds its programs with (dpkg-buildflags with
# hardening=+all): position-independent executables, the relocation table
# read-only and every symbol bound at start (-z relro -z now), the stack
# protector, and the checked forms of the C library's buffer functions
# (_FORTIFY_SOURCE=2, which works only with optimisation, so not in the Debug
# build of the sanitizer run). None of it changes what the programs print or
# write. Not for the Windows programs (no ELF there) nor for the fuzzing
# build, where the sanitizers do the checking.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows" OR ROMKIT_FUZZING)
  return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
