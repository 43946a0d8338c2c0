# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless each kind of test in KINDS, the labels of the kinds that the
# build turned on, has at least one test in the build BUILD_DIR, as ctest
# lists them when it runs (GoogleTest's are listed only then). So a kind whose
# tests went missing (a folder emptied, a test binary that lists none) fails
# the workflow, naming the kind, rather than passing with fewer tests.
# usage: cmake -DCTEST=<ctest> -DBUILD_DIR=<build> "-DKINDS=<label;...>" -P check_test_kinds.cmake
cmake_minimum_required(VERSION 3.25)
set(missing "")
foreach(kind IN LISTS KINDS)
    execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" --show-only -L "^${kind}$"
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ctest cannot list the tests of ${BUILD_DIR}: ${errors}")
    endif()
    if(NOT listing MATCHES "\nTotal Tests: [1-9]")
        list(APPEND missing "${kind}")
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "This build turns on these kinds of test, but registered none of them: "
                        "${missing} (the label of each kind's tests)")
endif()
message(STATUS "Each kind of test that this build turns on has tests: ${KINDS}")
