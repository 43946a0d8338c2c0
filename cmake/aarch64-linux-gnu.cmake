# Cross-compiles for Linux on 64-bit ARM with Debian's cross compiler
# (package g++-aarch64-linux-gnu, which brings the target's C and C++
# libraries, static ones included); the tests run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(cross_triplet aarch64-linux-gnu)
set(cross_compiler_suffix "")
include("${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake")
