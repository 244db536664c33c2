# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the posix thread model (std::thread
# and std::mutex need it). Used for the libraries (scripts/windows-deps.sh) and for the game
# (scripts/windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MIRELOCK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MIRELOCK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIRELOCK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MIRELOCK_MINGW}-windres)
# Libraries and headers come from the prefixes given on the command line and from mingw-w64's
# own; programs (code generators, rsvg-convert) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MIRELOCK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
