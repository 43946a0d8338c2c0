# What the cross toolchain files share: the target's GNU compilers, named
# after its triplet, and headers and libraries from the target's tree only,
# tools from the host. Set cross_triplet (the compilers' prefix) and
# cross_compiler_suffix (empty, or the thread model's "-posix") first.
set(CMAKE_C_COMPILER ${cross_triplet}-gcc${cross_compiler_suffix})
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++${cross_compiler_suffix})

set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
