# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread flavour,
# which std::thread and the MinGW runtime DLLs we ship need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_korvo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_korvo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_korvo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  ${_korvo_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_korvo_mingw})
# Programs run on the build machine; libraries and headers come from the target side
# (the MinGW sysroot plus whatever prefix is added to CMAKE_FIND_ROOT_PATH/CMAKE_PREFIX_PATH).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
