# How car_report is built to ship, with CAR_REPORT_RELEASE_BUILD:
#   - linked statically, so that it starts on any machine of its kind, and
#     without the loader resolving the C++ runtime's symbols at each start;
#   - hardened as Debian builds its own programs (dpkg-buildflags with
#     hardening=+all): position-independent (static PIE) on Linux, stack
#     protector and stack clash protection, control-flow protection, fortified
#     C library calls, format-string warnings as errors, full RELRO.
# Each option is first tried on a small program with this toolchain, its
# warnings taken as errors: an option it does not take cleanly is left out,
# and configure names it. Configure stops only where no static program links.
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
# needed as well as the C library, and a buffer, as fortifying checks.
set(release_probe [[
#include <cstring>
#include <iostream>
int main(int argc, char** argv) {
    char name[16] = {};
    std::strncpy(name, argv[0], sizeof name - 1);
    std::cout << name << argc;
}
]])

# usage: release_accepts(RESULT [COMPILE option...] [LINK option...])
# Sets RESULT when the probe compiles and links, warnings as errors, with the
# options chosen so far and these.
function(release_accepts result)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMPILE;LINK")
    set(CMAKE_REQUIRED_QUIET ON)
    # As in the build, the compile options reach the compile line alone, which
    # CMAKE_REQUIRED_FLAGS would not (it reaches the link line too).
    set(CMAKE_REQUIRED_DEFINITIONS -O2 -Werror ${car_report_release_compile_options} ${arg_COMPILE})
    set(CMAKE_REQUIRED_LINK_OPTIONS
        ${car_report_release_link_options} ${arg_LINK} LINKER:--fatal-warnings)
    # The result is cached under a name of these options' own.
    string(MAKE_C_IDENTIFIER "CAR_REPORT_ACCEPTS_${ARGN}" accepted)
    # Some linkers warn of an option they ignore even with --fatal-warnings.
    check_cxx_source_compiles("${release_probe}" ${accepted} FAIL_REGEX "[Ww]arning: ")
    set(${result} ${${accepted}} PARENT_SCOPE)
endfunction()

# usage: release_try([COMPILE option...] [LINK option...])
# Adds the options where the toolchain takes them; else names them as left out.
set(release_left_out "")
macro(release_try)
    release_accepts(release_ok ${ARGN})
    if(release_ok)
        cmake_parse_arguments(release_try "" "" "COMPILE;LINK" ${ARGN})
        list(APPEND car_report_release_compile_options ${release_try_COMPILE})
        list(APPEND car_report_release_link_options ${release_try_LINK})
    else()
        string(JOIN " " release_options ${ARGN})
        string(REGEX REPLACE "^(COMPILE|LINK) | LINK .*" "" release_options "${release_options}")
        list(APPEND release_left_out "${release_options}")
    endif()
endmacro()

# Static: position-independent where the target has it, so that the loader
# places the program at a random address on each start, as any program
# Debian ships.
set(release_linked "")
if(NOT WIN32)
    release_accepts(release_ok COMPILE -fPIE LINK -static-pie)
    if(release_ok)
        set(car_report_release_compile_options -fPIE)
        set(car_report_release_link_options -static-pie)
        set(release_linked static-pie)
    else()
        list(APPEND release_left_out -static-pie)
    endif()
endif()
if(NOT release_linked)
    release_accepts(release_ok LINK -static)
    if(NOT release_ok)
        message(FATAL_ERROR "CAR_REPORT_RELEASE_BUILD is ON, as in the release and package "
                            "presets, but this toolchain cannot link a C++ program with -static "
                            "(are the static C and C++ libraries installed?)")
    endif()
    set(car_report_release_link_options -static)
    set(release_linked static)
endif()

# One section per function and object, so that the linker can drop what the
# program does not use of the static libraries.
release_try(COMPILE -ffunction-sections -fdata-sections LINK LINKER:--gc-sections)

# Debian's hardening flags, for the target's processor. MinGW's runtime keeps
# the stack protector in libssp, which the driver links in when the link is
# given the option too; elsewhere that changes nothing.
release_try(COMPILE -fstack-protector-strong LINK -fstack-protector-strong)
release_try(COMPILE -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    release_try(COMPILE -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    release_try(COMPILE -mbranch-protection=standard)
endif()
release_try(COMPILE -Wformat -Werror=format-security)
# Some compilers define it already; defining it again would warn.
release_try(COMPILE -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
if(NOT WIN32)
    release_try(LINK LINKER:-z,relro LINKER:-z,now)
    # Packed relative relocations make the start of a static PIE cheaper.
    release_try(LINK LINKER:-z,pack-relative-relocs)
    # Stripping drops the symbol table, where checksec and other scanners
    # look for __stack_chk_fail to tell a program with a stack protector:
    # name it in the dynamic symbol table too, which stripping keeps.
    if("-fstack-protector-strong" IN_LIST car_report_release_compile_options)
        release_try(LINK LINKER:--export-dynamic-symbol=__stack_chk_fail)
    endif()
endif()

list(JOIN release_left_out ", " release_left_out)
if(release_left_out)
    message(STATUS "car_report links ${release_linked}, without what this toolchain does not "
                   "take: ${release_left_out}")
else()
    message(STATUS "car_report links ${release_linked}, hardened")
endif()
