# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Builds with clang++ against LLVM's C++ library, libc++ (Debian packages
# clang, libc++-dev and libc++abi-dev), instead of GCC's libstdc++: the
# library of macOS, FreeBSD and Android. Debian's GoogleTest is built for
# libstdc++, so the tests of this build build their own from its sources.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
