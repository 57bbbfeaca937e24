# Cross build for 64-bit Windows with Debian's MinGW-w64, the -posix thread
# model (std::thread and std::mutex), the C and C++ runtimes linked in
# statically so the programs need no DLL beside them. Tests run through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The libraries built for MinGW by scripts/windows.sh.
set(SYN_MINGW_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/windows-libraries/prefix"
    CACHE PATH "Where the MinGW builds of SDL2, zlib, libpng and GoogleTest are installed")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SYN_MINGW_PREFIX})
set(CMAKE_PREFIX_PATH ${SYN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Debian's wine64 without the 32-bit loader: its 64-bit one, directly.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
