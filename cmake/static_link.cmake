# Decides how car_report links, from CAR_REPORT_STATIC_LINK:
#   ON            statically, or configure stops: a release archive's program
#                 must start on any machine of its kind
#   IF_SUPPORTED  statically where this toolchain can link a static C++
#                 program, dynamically elsewhere (a Linux without the static
#                 C and C++ libraries, for one), saying so in one line
#   OFF           dynamically
# Tries the link at configure time, as CMake's own checks do, and sets
#   CAR_REPORT_LINKS_STATICALLY           ON or OFF
#   car_report_static_compile_options     for every target of a static build
#   car_report_static_link_options        for car_report
# holding only options that this compiler and linker accept.
include(CheckCXXSourceCompiles)
include(CheckCompilerFlag)
include(CheckLinkerFlag)

set(CAR_REPORT_LINKS_STATICALLY OFF)
set(car_report_static_compile_options "")
set(car_report_static_link_options "")

if(NOT CAR_REPORT_STATIC_LINK)
    return()
endif()

set(CMAKE_REQUIRED_QUIET ON)
if(MSVC)
    # MSVC links its runtime statically through CMAKE_MSVC_RUNTIME_LIBRARY,
    # not through -static, which its linker ignores with a warning.
    set(static_link_failure "-static is an option of GNU-style linkers only")
else()
    # A program that uses the C++ streams, as car_report does, so that the
    # static C++ library is needed as well as the C library.
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    check_cxx_source_compiles([[
        #include <iostream>
        int main() { std::cout << "static"; }
    ]] CAR_REPORT_CAN_LINK_STATIC)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT CAR_REPORT_CAN_LINK_STATIC)
        string(CONCAT static_link_failure "this toolchain cannot link a C++ program with "
                      "-static (are the static C and C++ libraries installed?)")
    endif()
endif()

if(DEFINED static_link_failure)
    if(CAR_REPORT_STATIC_LINK STREQUAL "IF_SUPPORTED")
        message(STATUS "car_report links dynamically: ${static_link_failure}")
        return()
    endif()
    message(FATAL_ERROR "CAR_REPORT_STATIC_LINK is ${CAR_REPORT_STATIC_LINK}, as in the "
                        "release and package presets, but ${static_link_failure}. Set it to IF_SUPPORTED or OFF to "
                        "build a dynamic program.")
endif()

set(CAR_REPORT_LINKS_STATICALLY ON)
set(car_report_static_link_options -static)
# One section per function and object, so that the linker can drop what the
# program does not use of the static libraries.
check_compiler_flag(CXX "-ffunction-sections -fdata-sections" CAR_REPORT_HAVE_SECTIONS)
check_linker_flag(CXX "LINKER:--gc-sections" CAR_REPORT_HAVE_GC_SECTIONS)
if(CAR_REPORT_HAVE_SECTIONS AND CAR_REPORT_HAVE_GC_SECTIONS)
    set(car_report_static_compile_options -ffunction-sections -fdata-sections)
    list(APPEND car_report_static_link_options LINKER:--gc-sections)
endif()
message(STATUS "car_report links statically")
