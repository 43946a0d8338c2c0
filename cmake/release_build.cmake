# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# How car_report is built to ship, with CAR_REPORT_RELEASE_BUILD: linked
# statically, so that it starts on any machine of its kind without the loader
# resolving the C++ runtime's symbols, and hardened with those of Debian's
# hardening options (dpkg-buildflags, hardening=+all) that take effect in a
# static program of this code. One fixed list per kind of target, plus the
# processor's own options, chosen from the processor.
#
# Every option is required: one the toolchain refuses fails the build, in the
# toolchain's own words; the linker treats its warnings as errors from its
# first option on, so an option it ignores fails too. Whether an option took
# effect is judged on the program and our objects by the package tests
# (tests/package/).
#
# Debian's options that are left out, because they would change nothing:
#   -fcf-protection (x86-64)   a static glibc program cannot carry the IBT and
#       SHSTK property: Debian's static start files and libc.a lack it, so the
#       linker drops it from the program.
#   -fstack-clash-protection   no function here has a frame large enough to
#       need probing; the objects come out the same.
#   -Wformat -Werror=format-security   the code makes no printf-style call.
# Debian's -D_FORTIFY_SOURCE=2 is taken at level 3 on Linux, where it checks
# more: a copy whose bound the compiler cannot prove (the line writer's memcpy
# into its buffer, in vehicle/car.cpp) becomes the C library's checked
# __memcpy_chk. MinGW-w64's fortified calls would need libssp's, and are not
# taken.
#
# Sets
#   car_report_release_compile_options   for every target of the build
#   car_report_release_link_options      for car_report
set(car_report_release_compile_options "")
set(car_report_release_link_options "")
if(NOT CAR_REPORT_RELEASE_BUILD)
    return()
endif()
if(MSVC)
    message(FATAL_ERROR "CAR_REPORT_RELEASE_BUILD knows the options of GNU-style compilers only")
endif()

if(WIN32)
    # Static: only DLLs of Windows itself. The stack protector's runtime is
    # MinGW's libssp, which the driver links in when the link has the option
    # too. The PE flags: a random base address, a high-entropy one, and data
    # that cannot execute.
    set(car_report_release_compile_options
        -ffunction-sections -fdata-sections -fstack-protector-strong)
    set(car_report_release_link_options
        LINKER:--fatal-warnings -static LINKER:--gc-sections -fstack-protector-strong
        LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Static and position-independent, so that the kernel places the program
    # at a random address on each start; full RELRO; checked C library calls.
    set(car_report_release_compile_options
        -fPIE -ffunction-sections -fdata-sections -fstack-protector-strong
        # It checks nothing without optimisation, and the C library says so.
        $<$<NOT:$<CONFIG:Debug,None>>:-D_FORTIFY_SOURCE=3>)
    set(car_report_release_link_options
        LINKER:--fatal-warnings -static-pie LINKER:--gc-sections LINKER:-z,relro LINKER:-z,now)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        # Pointer authentication of return addresses (PAC) and landing pads
        # for indirect branches (BTI) in our own code.
        list(APPEND car_report_release_compile_options -mbranch-protection=standard)
    endif()

    if(CMAKE_CROSSCOMPILING)
        # The C library that Debian's security team ships for the build
        # machine's release, libc6-dev:<arch> (multiarch), not the cross
        # packages' older copy: its headers, start files (-B) and libraries,
        # searched before the cross compiler's own.
        set(libc_dir "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
        if(NOT EXISTS "${libc_dir}/libc.a")
            execute_process(COMMAND dpkg-architecture -t "${CMAKE_LIBRARY_ARCHITECTURE}"
                                    -qDEB_HOST_ARCH
                            OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            message(FATAL_ERROR "The release program embeds Debian's current C library for "
                                "${CMAKE_LIBRARY_ARCHITECTURE}, libc6-dev:${arch}, which is not "
                                "installed: as root, dpkg --add-architecture ${arch}, apt-get "
                                "update, apt-get install libc6-dev:${arch}")
        endif()
        target_include_directories(car_report_build_settings SYSTEM INTERFACE
                                   "/usr/include/${CMAKE_LIBRARY_ARCHITECTURE}")
        set(CMAKE_REQUIRED_LINK_OPTIONS "-B${libc_dir}/" "-L${libc_dir}")
        list(APPEND car_report_release_link_options ${CMAKE_REQUIRED_LINK_OPTIONS})
    endif()
    # A toolchain without a static-PIE start file (rcrt1.o), as Debian 12's
    # for s390x, cannot make a program that keeps the archives' promise.
    include(CheckLinkerFlag)
    check_linker_flag(CXX -static-pie CAR_REPORT_LINKS_STATIC_PIE)
    if(NOT CAR_REPORT_LINKS_STATIC_PIE)
        message(FATAL_ERROR "This toolchain cannot link a static PIE (-static-pie) for "
                            "${CMAKE_SYSTEM_PROCESSOR}, so the release program could not be "
                            "position-independent, as the release archives promise")
    endif()
    # Packed relative relocations make the start of a static PIE cheaper;
    # where the linker ignores them (Debian 12's for AArch64), it says so
    # in a warning, which --fatal-warnings, given first, makes a refusal.
    check_linker_flag(CXX LINKER:--fatal-warnings,-z,pack-relative-relocs
                      CAR_REPORT_LINKS_PACKED_RELOCS)
    if(CAR_REPORT_LINKS_PACKED_RELOCS)
        list(APPEND car_report_release_link_options LINKER:-z,pack-relative-relocs)
    endif()
else()
    message(FATAL_ERROR "CAR_REPORT_RELEASE_BUILD knows Linux and Windows (MinGW-w64), "
                        "not ${CMAKE_SYSTEM_NAME}")
endif()
target_compile_options(car_report_build_settings INTERFACE ${car_report_release_compile_options})
