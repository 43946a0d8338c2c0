# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Unpacks a release archive into an empty folder, as a user would.
# usage: cmake -DARCHIVE=<file> -DDESTINATION=<folder> -P unpack_archive.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${ARCHIVE}")
    message(FATAL_ERROR "There is no archive ${ARCHIVE} to test: cpack makes it, in the "
                        "package step of the workflow (cmake --workflow --preset <name>)")
endif()
file(REMOVE_RECURSE "${DESTINATION}")
file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${DESTINATION}")
message(STATUS "Unpacked ${ARCHIVE}")
