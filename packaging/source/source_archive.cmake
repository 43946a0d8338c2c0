# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The source archive, car_report-<version>-source.tar.gz, and its .sha256,
# beside the release archive: the complete source of the programs that ship,
# which the notices point to. cpack makes it after the archive
# (make_source_archive.cmake, run from CPACK_POST_BUILD_SCRIPTS), from the
# sources as they stand, which git tells from what it ignores, so only a git
# checkout can make it; a tree unpacked from it makes none, and says so here.
# Needs git.
include("${PROJECT_SOURCE_DIR}/cmake/git_checkout.cmake")
git_checkout_of_its_own("${PROJECT_SOURCE_DIR}" checkout)
if(NOT checkout)
    message(STATUS "No source archive: the sources are no git checkout of their own, or git is "
                   "missing, and the archive holds the files git tracks")
else()
    set(CPACK_CAR_REPORT_GIT "${GIT_PROGRAM}")
    set(CPACK_CAR_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
    set(CPACK_CAR_REPORT_SOURCE_ARCHIVE "${car_report_source_archive}")
    set(CPACK_CAR_REPORT_SOURCE_ROOT "${PROJECT_NAME}-${PROJECT_VERSION}")
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make_source_archive.cmake")
endif()
