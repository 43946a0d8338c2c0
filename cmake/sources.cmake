# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The sources as they stand, which the source archive holds and the Debian
# package's build copies: with git, in a checkout of its own, the files git
# tracks that are there, as edited, and the new ones it does not ignore
# (what a commit of the tree would hold); in a tree without git (one
# unpacked from the source archive), every file but those of build/.

# git_checkout_of_its_own(DIR RESULT): RESULT is ON where DIR is the top of
# a git checkout, OFF where git is missing, where DIR is no checkout, or
# where it lies inside another one (a source archive unpacked into a clone).
function(git_checkout_of_its_own dir result)
    find_program(GIT_PROGRAM git)
    set(${result} OFF PARENT_SCOPE)
    if(GIT_PROGRAM)
        # The way up to the checkout's top: none at the top, an error outside.
        execute_process(COMMAND "${GIT_PROGRAM}" -C "${dir}" rev-parse --show-cdup
                        OUTPUT_VARIABLE up RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND up STREQUAL "\n")
            set(${result} ON PARENT_SCOPE)
        endif()
    endif()
endfunction()

# copy_sources_as_they_stand(DIR DESTINATION): copies the sources of DIR as
# they stand into DESTINATION, made afresh, each file with whether it may be
# run. A name that git quotes, or that a CMake list cannot hold, stops the
# copy rather than being lost. Needs GNU tar.
function(copy_sources_as_they_stand dir destination)
    git_checkout_of_its_own("${dir}" checkout)
    if(checkout)
        execute_process(COMMAND "${GIT_PROGRAM}" -C "${dir}" -c core.quotePath=false
                                ls-files --cached --others --exclude-standard
                        OUTPUT_VARIABLE listed OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" listed "${listed}")
    else()
        file(GLOB_RECURSE listed LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
        list(FILTER listed EXCLUDE REGEX "^build/")
    endif()
    set(files "")
    foreach(path IN LISTS listed)
        if(path MATCHES "^\"|[;[]")
            message(FATAL_ERROR "The sources cannot be copied with ${path}: rename it")
        elseif(EXISTS "${dir}/${path}" OR IS_SYMLINK "${dir}/${path}")
            string(APPEND files "${path}\n")
        endif()
    endforeach()
    file(REMOVE_RECURSE "${destination}")
    file(MAKE_DIRECTORY "${destination}")
    file(WRITE "${destination}.files" "${files}")
    execute_process(
        COMMAND tar --create --file=- --no-recursion "--files-from=${destination}.files"
        COMMAND tar --extract --file=- --no-same-owner "--directory=${destination}"
        WORKING_DIRECTORY "${dir}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${destination}.files")
endfunction()
