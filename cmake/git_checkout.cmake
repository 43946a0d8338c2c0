# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# git_checkout_of_its_own(DIR RESULT): sets RESULT to ON where DIR is the top
# of a git checkout, and OFF where git is missing, where DIR is no checkout,
# or where it lies inside another one (a tree unpacked from the source archive
# into a clone): what needs the files git tracks cannot be done there. Finds
# git as GIT_PROGRAM.
function(git_checkout_of_its_own dir result)
    find_program(GIT_PROGRAM git)
    set(top "")
    if(GIT_PROGRAM)
        execute_process(COMMAND "${GIT_PROGRAM}" -C "${dir}" rev-parse --show-toplevel
                        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    file(REAL_PATH "${dir}" real)
    if(top AND top STREQUAL real)
        set(${result} ON PARENT_SCOPE)
    else()
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()
