# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless README's first command, `cmake --workflow --preset run`, keeps
# its promises. On a copy of the sources as they stand (cmake/sources.cmake),
# with a -Wshadow warning put into the program, the workflow must:
#   - succeed, showing the warning: a newer compiler's warnings are not fatal;
#   - build build/run/app/car_report, and print the report;
#   - compile with optimisation, and nothing of tests/: no tests, and so no
#     GoogleTest (the preset also keeps CMake from looking for it).
# usage: cmake -DSOURCE_DIR=<sources> -DWORK_DIR=<folder> -DCXX=<compiler> -P check_run_workflow.cmake
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sources.cmake")
set(copy "${WORK_DIR}/sources")
file(REMOVE_RECURSE "${WORK_DIR}")
copy_sources_as_they_stand("${SOURCE_DIR}" "${copy}")

# A warning the program's build must show and survive.
file(READ "${SOURCE_DIR}/tests/canaries/warnings/Wshadow.cpp" canary)
file(APPEND "${copy}/app/main.cpp" "${canary}")

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "CXX=${CXX}" "${CMAKE_COMMAND}" --workflow --preset run
    WORKING_DIRECTORY "${copy}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
set(faults "")
if(NOT status EQUAL 0)
    list(APPEND faults "it failed (${status})")
endif()
if(NOT output MATCHES "-Wshadow")
    list(APPEND faults "it did not show the -Wshadow warning of tests/canaries/warnings/Wshadow.cpp")
endif()
file(READ "${SOURCE_DIR}/tests/shared/expected_report.txt" report)
string(FIND "${output}" "\n${report}" at)
if(at EQUAL -1)
    list(APPEND faults "it did not print the report of tests/shared/expected_report.txt")
endif()

# README names the program it builds.
if(NOT EXISTS "${copy}/build/run/app/car_report")
    list(APPEND faults "it built no build/run/app/car_report")
endif()

set(commands_file "${copy}/build/run/compile_commands.json")
if(EXISTS "${commands_file}")
    file(READ "${commands_file}" commands)
    string(JSON count LENGTH "${commands}")
    if(count EQUAL 0)
        list(APPEND faults "it compiled nothing")
    else()
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON file GET "${commands}" ${i} file)
            string(JSON command GET "${commands}" ${i} command)
            file(RELATIVE_PATH file "${copy}" "${file}")
            if(file MATCHES "^tests/")
                list(APPEND faults "it compiled ${file}, a test")
            endif()
            if(NOT command MATCHES " -O[123s]( |$)" OR command MATCHES " -O0( |$)")
                list(APPEND faults "it compiled ${file} without optimisation: ${command}")
            endif()
        endforeach()
    endif()
else()
    list(APPEND faults "it left no ${commands_file}")
endif()

if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "cmake --workflow --preset run does not keep README.md's promises:\n"
                        "  - ${faults}\nIts output:\n${output}")
endif()
message(STATUS "cmake --workflow --preset run keeps README.md's promises")
