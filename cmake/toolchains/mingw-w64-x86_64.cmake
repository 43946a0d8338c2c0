# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers (the
# posix thread model, package g++-mingw-w64-x86-64-posix). Where Wine is
# installed (package wine64), what the build makes runs under it, so CTest
# runs every test by itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)

# Headers and libraries from the target's tree only, tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps the real programs in Wine's library folder, which moved from
# /usr/lib/wine (wine64, wineserver64) to the multiarch one (wine,
# wineserver); the PATH may hold only wrapper scripts, tried last.
set(CAR_REPORT_EMULATOR_PACKAGE wine64)
set(wine_library_dirs /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine)
find_program(WINE64 NAMES wine64 wine PATHS ${wine_library_dirs} NO_DEFAULT_PATH)
find_program(WINE64 wine64)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS ${wine_library_dirs} NO_DEFAULT_PATH)
find_program(WINESERVER NAMES wineserver64 wineserver)
if(WINE64 AND WINESERVER)
    # A Wine prefix of the build's own, which the tests make; no Wine chatter
    # on standard error, where the tests read the program's diagnostics.
    # Newer Wine looks for a display server under XDG_RUNTIME_DIR, and
    # complains where it is unset, as in CI: give it a folder of the build.
    set(WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
    set(WINE_RUNTIME_DIR "${CMAKE_BINARY_DIR}/wine-runtime")
    set(WINE_ENVIRONMENT WINEDEBUG=-all "WINEPREFIX=${WINE_PREFIX}"
                         "XDG_RUNTIME_DIR=${WINE_RUNTIME_DIR}")
    set(CMAKE_CROSSCOMPILING_EMULATOR env ${WINE_ENVIRONMENT} "${WINE64}")
endif()
