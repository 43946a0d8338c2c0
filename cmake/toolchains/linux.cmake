# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Cross-compiles for Linux on another processor with Debian's cross compiler
# (package g++-<triplet>, which brings the target's C and C++ libraries,
# static ones included). What the build makes runs under qemu-user, where it
# is installed, so CTest runs every test by itself. The preset names the
# target in three cache variables:
#   CAR_REPORT_TARGET_TRIPLET    the compilers' prefix, as aarch64-linux-gnu
#   CAR_REPORT_TARGET_PROCESSOR  CMAKE_SYSTEM_PROCESSOR, as aarch64
#   CAR_REPORT_TARGET_EMULATOR   the qemu-user program, as qemu-aarch64
if(NOT CAR_REPORT_TARGET_TRIPLET OR NOT CAR_REPORT_TARGET_PROCESSOR OR NOT CAR_REPORT_TARGET_EMULATOR)
    message(FATAL_ERROR "The Linux cross toolchain needs CAR_REPORT_TARGET_TRIPLET, "
                        "CAR_REPORT_TARGET_PROCESSOR and CAR_REPORT_TARGET_EMULATOR, which the preset sets")
endif()
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     CAR_REPORT_TARGET_TRIPLET CAR_REPORT_TARGET_PROCESSOR CAR_REPORT_TARGET_EMULATOR)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CAR_REPORT_TARGET_PROCESSOR})
set(CMAKE_C_COMPILER ${CAR_REPORT_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CAR_REPORT_TARGET_TRIPLET}-g++)

# Headers and libraries from the target's tree only, tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${CAR_REPORT_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CAR_REPORT_EMULATOR_PACKAGE qemu-user)
find_program(CAR_REPORT_EMULATOR_PROGRAM ${CAR_REPORT_TARGET_EMULATOR})
if(CAR_REPORT_EMULATOR_PROGRAM)
    # -L: the target's dynamic loader and libraries, for the programs that
    # are not static (the unit tests).
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CAR_REPORT_EMULATOR_PROGRAM}" -L "${CMAKE_FIND_ROOT_PATH}")
endif()
