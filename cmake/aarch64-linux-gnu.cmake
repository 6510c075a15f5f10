# Cross build of the Linux programs for arm64 (aarch64) with Debian's
# aarch64-linux-gnu toolchain (package g++-aarch64-linux-gnu). The programs
# link the C++ runtime in, as on every Linux host, so that an arm64 machine
# runs them with its C library alone.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
