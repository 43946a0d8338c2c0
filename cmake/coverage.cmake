# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# CAR_REPORT_COVERAGE: every target built with g++ --coverage, and the target
# coverage, which after the tests have run prints a summary of the program's
# own code and writes an HTML report in the build folder. It has no
# threshold; it is there to be read. But a report that measured nothing, or
# left a source of the program out, is no report: check_coverage.cmake fails
# it. gcovr searches this build folder alone: the source tree may hold other
# builds' data, and links out of it.
if(NOT CAR_REPORT_COVERAGE)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "CAR_REPORT_COVERAGE needs g++: the report reads gcc's gcov data")
endif()
target_compile_options(car_report_build_settings INTERFACE --coverage)
target_link_options(car_report_build_settings INTERFACE --coverage)
find_program(GCOVR gcovr REQUIRED)
set(coverage_dir "${PROJECT_BINARY_DIR}/coverage")
add_custom_target(coverage
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${coverage_dir}"
    COMMAND "${GCOVR}" --root "${PROJECT_SOURCE_DIR}" --object-directory "${PROJECT_BINARY_DIR}"
            --filter "${PROJECT_SOURCE_DIR}/vehicle/" --filter "${PROJECT_SOURCE_DIR}/app/"
            --exclude-throw-branches --exclude-unreachable-branches
            --print-summary --html-details "${coverage_dir}/index.html"
            --json-summary "${coverage_dir}/summary.json" "${PROJECT_BINARY_DIR}"
    COMMAND "${CMAKE_COMMAND}" "-DSUMMARY=${coverage_dir}/summary.json"
            "-DROOT=${PROJECT_SOURCE_DIR}" "-DSOURCES=${car_report_own_sources}"
            -P "${CMAKE_CURRENT_LIST_DIR}/check_coverage.cmake"
    COMMAND "${CMAKE_COMMAND}" -E echo "HTML report: ${coverage_dir}/index.html"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    VERBATIM
    COMMENT "Coverage of vehicle/ and app/")
