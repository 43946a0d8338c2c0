# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The source archive, car_report-<version>-source.tar.gz, and its .sha256,
# beside the release archive: the complete source of the programs that ship,
# which the notices point to. cpack makes it after the archive
# (make_source_archive.cmake, run from CPACK_POST_BUILD_SCRIPTS), from the
# files git tracks at HEAD, so only a git checkout can make it; a tree
# unpacked from it makes none, and says so here.
# Needs git.
find_program(GIT_PROGRAM git)
set(checkout "")
if(GIT_PROGRAM)
    execute_process(COMMAND "${GIT_PROGRAM}" -C "${PROJECT_SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
file(REAL_PATH "${PROJECT_SOURCE_DIR}" sources)
if(NOT GIT_PROGRAM)
    message(STATUS "No source archive: git is missing, and the archive holds the files git tracks")
elseif(NOT checkout STREQUAL sources)
    message(STATUS "No source archive: the sources are not a git checkout of their own, and the "
                   "archive holds the files git tracks")
else()
    set(CPACK_CAR_REPORT_GIT "${GIT_PROGRAM}")
    set(CPACK_CAR_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
    set(CPACK_CAR_REPORT_SOURCE_ARCHIVE "${car_report_source_archive}")
    set(CPACK_CAR_REPORT_SOURCE_ROOT "${PROJECT_NAME}-${PROJECT_VERSION}")
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make_source_archive.cmake")
endif()
