# Cross-compiles for Linux on IBM Z (s390x), a big-endian machine, with
# Debian's cross compiler (package g++-s390x-linux-gnu); the tests run under
# qemu-s390x.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(cross_triplet s390x-linux-gnu)
set(cross_compiler_suffix "")
include("${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake")
