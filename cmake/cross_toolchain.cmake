# What the cross toolchain files share: the target's GNU compilers, named
# after its triplet, and headers and libraries from the target's tree only,
# tools from the host. Set cross_triplet (the compilers' prefix) and
# cross_compiler_suffix (empty, or the thread model's "-posix") first.
# For Linux, what the build makes runs under qemu-user where it is installed,
# so CTest runs every test by itself.
set(CMAKE_C_COMPILER ${cross_triplet}-gcc${cross_compiler_suffix})
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++${cross_compiler_suffix})

set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # qemu runs what the build makes: the tests, and the target run. Building
    # the program needs no qemu, so a missing one is left for the tests to
    # report.
    set(CAR_REPORT_EMULATOR_PACKAGE qemu-user)
    find_program(QEMU_${CMAKE_SYSTEM_PROCESSOR} qemu-${CMAKE_SYSTEM_PROCESSOR})
    if(QEMU_${CMAKE_SYSTEM_PROCESSOR})
        # The target's dynamic loader and libraries, for the programs that
        # are not static (the unit tests).
        set(CMAKE_CROSSCOMPILING_EMULATOR
            "${QEMU_${CMAKE_SYSTEM_PROCESSOR}}" -L "${CMAKE_FIND_ROOT_PATH}")
    endif()
endif()
