# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless README's first command, `cmake --workflow --preset run`, keeps
# its promises. On a copy of the files git tracks, with a -Wshadow warning put
# into the program, the workflow must:
#   - succeed, showing the warning: a newer compiler's warnings are not fatal;
#   - build build/run/app/car_report, and print the report;
#   - compile with optimisation, and nothing of tests/: no tests, and so no
#     GoogleTest (the preset also keeps CMake from looking for it).
# usage: cmake -DSOURCE_DIR=<sources> -DWORK_DIR=<folder> -DCXX=<compiler> -P check_run_workflow.cmake
# Needs git, to list the files of the sources; where they are no git checkout
# of their own (a tree unpacked from the source archive), it prints the line
# that the test takes for a skip (SKIP_REGULAR_EXPRESSION), naming git.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/git_checkout.cmake")
git_checkout_of_its_own("${SOURCE_DIR}" checkout)
if(NOT checkout)
    message("Skipped: ${SOURCE_DIR} is no git checkout of its own (or git is missing), and the "
            "copy that the run workflow builds is of the files git tracks")
    return()
endif()

set(copy "${WORK_DIR}/sources")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${copy}")
execute_process(
    COMMAND "${GIT_PROGRAM}" ls-files -z
    COMMAND tar --null --files-from=- -cf -
    COMMAND tar -xf - -C "${copy}"
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
if(NOT statuses MATCHES "^0;0;0$")
    message(FATAL_ERROR "Could not copy the files git tracks in ${SOURCE_DIR} (git, tar: ${statuses}):\n${errors}")
endif()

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
