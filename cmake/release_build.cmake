# How car_report is built to ship, with CAR_REPORT_RELEASE_BUILD: linked
# statically, so that it starts on any machine of its kind without the loader
# resolving the C++ runtime's symbols, and hardened with those of Debian's
# hardening options (dpkg-buildflags, hardening=+all) that take effect in a
# static program of this code. One fixed list per kind of target, below.
#
# Each option is tried on a small program with this toolchain, warnings as
# errors. Where the toolchain refuses a REQUIRED one, configure stops and
# names it; an OPTIONAL one is left out with a line that says so, and nothing
# checks it and no page promises it.
#
# Debian's options that are left out, because they would change nothing:
#   -fcf-protection (x86-64)   a static glibc program cannot carry the IBT and
#       SHSTK property: Debian's static start files and libc.a lack it, so the
#       linker drops it from the program.
#   -fstack-clash-protection   no function here has a frame large enough to
#       need probing; the objects come out the same.
#   -D_FORTIFY_SOURCE=2, -Wformat -Werror=format-security   the code makes no
#       fortifiable or printf-style call; the objects come out the same.
#
# Sets
#   car_report_release_compile_options   for every target of the build
#   car_report_release_link_options      for car_report
include(CheckCXXSourceCompiles)

set(car_report_release_compile_options "")
set(car_report_release_link_options "")
if(NOT CAR_REPORT_RELEASE_BUILD)
    return()
endif()
if(MSVC)
    message(FATAL_ERROR "CAR_REPORT_RELEASE_BUILD knows the options of GNU-style compilers only")
endif()

# Uses the C++ streams, as car_report does, so that the static C++ library is
# linked as well as the C library, and a local buffer, which the stack
# protector guards.
set(release_probe [[
#include <cstring>
#include <iostream>
int main(int argc, char** argv) {
    char name[16] = {};
    std::strncpy(name, argv[0], sizeof name - 1);
    std::cout << name << argc;
}
]])

# usage: release_option(REQUIRED|OPTIONAL [COMPILE option...] [LINK option...])
# Adds the options where the probe compiles and links with them and every
# option chosen before, warnings as errors. Where it does not, a REQUIRED
# option stops configure and an OPTIONAL one is named as left out.
set(release_left_out "")
function(release_option need)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMPILE;LINK")
    set(compile ${car_report_release_compile_options} ${arg_COMPILE})
    set(link ${car_report_release_link_options} ${arg_LINK})
    set(CMAKE_REQUIRED_QUIET ON)
    # As in the build, the compile options reach the compile line alone, which
    # CMAKE_REQUIRED_FLAGS would not (it reaches the link line too).
    set(CMAKE_REQUIRED_DEFINITIONS -O2 -Werror ${compile})
    set(CMAKE_REQUIRED_LINK_OPTIONS ${link} LINKER:--fatal-warnings)
    # The answer is cached under a name made of every option tried, so that a
    # change to an earlier option asks again.
    string(SHA1 tried "${compile} LINK ${link}")
    string(SUBSTRING "${tried}" 0 16 tried)
    # Some linkers warn of an option they ignore even with --fatal-warnings.
    check_cxx_source_compiles("${release_probe}" CAR_REPORT_RELEASE_PROBE_${tried}
                              FAIL_REGEX "[Ww]arning: ")
    string(JOIN " " options ${arg_COMPILE} ${arg_LINK})
    if(CAR_REPORT_RELEASE_PROBE_${tried})
        set(car_report_release_compile_options ${compile} PARENT_SCOPE)
        set(car_report_release_link_options ${link} PARENT_SCOPE)
    elseif(need STREQUAL "REQUIRED")
        message(FATAL_ERROR
            "CAR_REPORT_RELEASE_BUILD is ON, as in the release and package presets, but this "
            "toolchain does not take ${options} without a warning, and the release program "
            "needs it. A static link also needs the static C and C++ libraries "
            "(libc.a, libstdc++.a).")
    else()
        set(release_left_out ${release_left_out} "${options}" PARENT_SCOPE)
    endif()
endfunction()

if(WIN32)
    # Static: only DLLs of Windows itself. The stack protector's runtime is
    # MinGW's libssp, which the driver links in when the link has the option
    # too. The PE flags: a random base address, a high-entropy one, and data
    # that cannot execute.
    release_option(REQUIRED LINK -static)
    release_option(REQUIRED COMPILE -ffunction-sections -fdata-sections LINK LINKER:--gc-sections)
    release_option(REQUIRED COMPILE -fstack-protector-strong LINK -fstack-protector-strong)
    release_option(REQUIRED LINK LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux"
       AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|aarch64|arm64)$")
    # Static and position-independent, so that the kernel places the program
    # at a random address on each start; full RELRO.
    release_option(REQUIRED COMPILE -fPIE LINK -static-pie)
    release_option(REQUIRED COMPILE -ffunction-sections -fdata-sections LINK LINKER:--gc-sections)
    release_option(REQUIRED COMPILE -fstack-protector-strong)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
        # Pointer authentication of return addresses (PAC) and landing pads
        # for indirect branches (BTI) in our own code.
        release_option(REQUIRED COMPILE -mbranch-protection=standard)
    endif()
    release_option(REQUIRED LINK LINKER:-z,relro LINKER:-z,now)
    # Makes the start of a static PIE cheaper; Debian 12's ARM linker ignores it.
    release_option(OPTIONAL LINK LINKER:-z,pack-relative-relocs)
else()
    message(FATAL_ERROR "CAR_REPORT_RELEASE_BUILD knows Linux on x86-64 and 64-bit ARM, and "
                        "Windows (MinGW-w64), not ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}")
endif()

list(JOIN release_left_out ", " release_left_out)
if(release_left_out)
    message(STATUS "car_report is built as it ships, without what this toolchain does not take "
                   "and the release does not need: ${release_left_out}")
else()
    message(STATUS "car_report is built as it ships")
endif()
