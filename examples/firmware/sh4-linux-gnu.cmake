# Debian's SH-4 cross compiler (package gcc-sh4-linux-gnu) for a bare board:
#   cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=sh4-linux-gnu.cmake ...
# Code is compiled big-endian (-mb), as the board runs it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR sh4)

set(CMAKE_C_COMPILER sh4-linux-gnu-gcc)
set(CMAKE_ASM_COMPILER sh4-linux-gnu-gcc)
set(CMAKE_C_FLAGS_INIT "-m4 -mb")
set(CMAKE_ASM_FLAGS_INIT "-m4 -mb")

# sh4-linux-gnu-gcc -mb cannot link: it asks Debian's linker for a big-endian
# emulation (shelf_linux) that linker lacks, so programs are linked by calling
# the linker itself with -EB. The compiler's own checks then build a library
# instead of a program.
find_program(CMAKE_LINKER sh4-linux-gnu-ld REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_LINK_EXECUTABLE "<CMAKE_LINKER> -EB <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_ASM_LINK_EXECUTABLE "${CMAKE_C_LINK_EXECUTABLE}")
