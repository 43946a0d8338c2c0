# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless gcovr's JSON summary measured every file in SOURCES, and the
# tests ran at least one line of each, naming each file that it lacks.
# usage: cmake -DSUMMARY=<summary.json> -DROOT=<sources> "-DSOURCES=<file;...>"
#              -P check_coverage.cmake
# SOURCES are full paths; gcovr names each file relative to ROOT.
cmake_minimum_required(VERSION 3.25)
file(READ "${SUMMARY}" summary)
string(JSON count LENGTH "${summary}" files)
set(run "")
foreach(i RANGE ${count})
    string(JSON name ERROR_VARIABLE past_the_end GET "${summary}" files ${i} filename)
    if(past_the_end)
        break()
    endif()
    string(JSON covered GET "${summary}" files ${i} line_covered)
    if(covered GREATER 0)
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${ROOT}")
        list(APPEND run "${name}")
    endif()
endforeach()
set(not_run ${SOURCES})
list(REMOVE_ITEM not_run "" ${run})
if(not_run)
    list(JOIN not_run ", " not_run)
    message(FATAL_ERROR "The coverage report has no line run of: ${not_run}. Was the build "
                        "made with --coverage, and did the tests run?")
endif()
