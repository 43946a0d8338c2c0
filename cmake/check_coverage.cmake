# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless gcovr's JSON summary measured every file in SOURCES, and the
# tests ran at least one line of each.
# usage: cmake -DSUMMARY=<summary.json> "-DSOURCES=<file;...>" -P check_coverage.cmake
# SOURCES are relative to the source root, as gcovr names them.
cmake_minimum_required(VERSION 3.25)
file(READ "${SUMMARY}" summary)
string(JSON file_count LENGTH "${summary}" files)
set(measured "")
set(run "")
if(file_count GREATER 0)
    math(EXPR last "${file_count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${summary}" files ${i} filename)
        string(JSON lines GET "${summary}" files ${i} line_total)
        string(JSON covered GET "${summary}" files ${i} line_covered)
        if(lines GREATER 0)
            list(APPEND measured "${name}")
        endif()
        if(covered GREATER 0)
            list(APPEND run "${name}")
        endif()
    endforeach()
endif()
set(not_measured "")
set(not_run "")
foreach(source IN LISTS SOURCES)
    if(NOT source IN_LIST measured)
        list(APPEND not_measured "${source}")
    elseif(NOT source IN_LIST run)
        list(APPEND not_run "${source}")
    endif()
endforeach()
if(not_measured)
    list(JOIN not_measured ", " not_measured)
    message(FATAL_ERROR "The coverage report measured no line of: ${not_measured}. "
                        "Was the build made with --coverage?")
endif()
if(not_run)
    list(JOIN not_run ", " not_run)
    message(FATAL_ERROR "The tests ran no line of: ${not_run}. Did the tests run?")
endif()
