# Cross-compiles for Linux on 64-bit ARM with Debian's cross compiler
# (package g++-aarch64-linux-gnu, which brings the target's C and C++
# libraries, static ones included). Where qemu-user is installed, what the
# build makes runs under qemu-aarch64, so CTest runs every test by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(cross_triplet aarch64-linux-gnu)
set(cross_compiler_suffix "")
include("${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake")

# qemu runs what the build makes: the tests, and the target run. Building the
# program needs no qemu, so a missing one is left for the tests to report.
set(CAR_REPORT_EMULATOR_PACKAGE qemu-user)
find_program(QEMU_AARCH64 qemu-aarch64)
if(QEMU_AARCH64)
    # The target's dynamic loader and libraries, for the programs that are
    # not static (the unit tests).
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64}" -L "${CMAKE_FIND_ROOT_PATH}")
endif()
