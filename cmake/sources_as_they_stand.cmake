# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# sources_as_they_stand(DIR GIT RESULT): sets RESULT to the files of the
# sources in DIR as they stand, each a path relative to DIR: with GIT, the
# git program, those of a git checkout that git tracks and that are there,
# as edited, and the new ones that it does not ignore, which is what a
# commit of the tree would hold; with GIT empty, in a tree without git (one
# unpacked from the source archive), every file but those of its build/
# folder. A name that git quotes, or that a CMake list cannot hold, stops
# the build rather than being lost.
function(sources_as_they_stand dir git result)
    set(files "")
    if(git)
        execute_process(
            COMMAND "${git}" -C "${dir}" -c core.quotePath=false
                    ls-files --cached --others --exclude-standard
            OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "git cannot list the files of ${dir}: ${errors}")
        endif()
        string(REGEX REPLACE "\n$" "" listed "${listed}")
        string(REPLACE "\n" ";" listed "${listed}")
    else()
        file(GLOB_RECURSE listed LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
        list(FILTER listed EXCLUDE REGEX "^build/")
    endif()
    foreach(path IN LISTS listed)
        if(path MATCHES "^\"" OR path MATCHES "[;[]")
            message(FATAL_ERROR "The sources cannot be copied with ${path}: rename it")
        endif()
        if(EXISTS "${dir}/${path}" OR IS_SYMLINK "${dir}/${path}")
            list(APPEND files "${path}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(SORT files)
    set(${result} "${files}" PARENT_SCOPE)
endfunction()

# copy_sources_as_they_stand(DIR GIT DESTINATION): copies those files of DIR
# into the folder DESTINATION, which it makes afresh, keeping their modes as
# the file system has them (and so whether each may be run). Needs GNU tar.
function(copy_sources_as_they_stand dir git destination)
    find_program(tar_program tar REQUIRED)
    sources_as_they_stand("${dir}" "${git}" files)
    list(JOIN files "\n" file_lines)
    file(REMOVE_RECURSE "${destination}")
    file(MAKE_DIRECTORY "${destination}")
    file(WRITE "${destination}.files" "${file_lines}\n")
    execute_process(
        COMMAND "${tar_program}" --create --file=- --no-recursion "--files-from=${destination}.files"
        COMMAND "${tar_program}" --extract --file=- --no-same-owner "--directory=${destination}"
        WORKING_DIRECTORY "${dir}" RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
    file(REMOVE "${destination}.files")
    if(NOT statuses MATCHES "^0;0$")
        message(FATAL_ERROR "Copying the sources of ${dir} as they stand failed (tar, tar: "
                            "${statuses}): ${errors}")
    endif()
endfunction()
