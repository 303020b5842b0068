# Cross-builds Tessarin for 64-bit Windows with Debian's MinGW-w64 (GCC with
# POSIX threads, so that std::thread works through winpthreads):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#         -DTESSARIN_WINDOWS_PREFIX=<where GMP, MPFR, FLINT, Arb, Qt are> ...
# scripts/windows.sh builds that prefix and passes it. The same file builds
# the libraries themselves, so it must not depend on Tessarin's tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSARIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSARIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARIN_MINGW}-windres)
set(CMAKE_AR /usr/bin/${TESSARIN_MINGW}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB /usr/bin/${TESSARIN_MINGW}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

# Passed on to try_compile projects, which see only the toolchain file.
set(TESSARIN_WINDOWS_PREFIX "$ENV{TESSARIN_WINDOWS_PREFIX}" CACHE PATH
    "Prefix holding the Windows builds of Tessarin's libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSARIN_WINDOWS_PREFIX)

# Libraries, headers and CMake packages from the MinGW tree and the prefix
# only; programs (moc, rcc, the host's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSARIN_MINGW})
if(TESSARIN_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TESSARIN_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TESSARIN_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the Windows programs under Wine.
find_program(TESSARIN_WINE wine PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
if(TESSARIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSARIN_WINE})
endif()
