# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the source archive, <name>-<version>-source.tar.gz, and its .sha256,
# which `sha256sum -c` reads, beside the release archive. It holds the files
# git tracks at HEAD, the commit built, and nothing else, under one folder
# <name>-<version>/; it is packed as the release archives are
# (pack_tar_gz.cmake): entries in the order of their names (bytes), owner
# root, every date SOURCE_DATE_EPOCH, modes those git records: 0755 for a
# file git marks executable, 0644 for the others, 0755 for folders.
# cpack runs this file after the archive's own step (CPACK_POST_BUILD_SCRIPTS);
# source_archive.cmake sets it up.
# Needs git, and GNU tar and gzip.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/pack_tar_gz.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
endif()
set(git "${CPACK_CAR_REPORT_GIT}")
set(sources "${CPACK_CAR_REPORT_SOURCE_DIR}")
set(root "${CPACK_CAR_REPORT_SOURCE_ROOT}")
set(stage "${CPACK_TOPLEVEL_DIRECTORY}/source")
find_program(tar_program tar REQUIRED)

# The tree of HEAD, as git archive writes it, unpacked into the stage.
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
execute_process(
    COMMAND "${git}" -C "${sources}" archive --format=tar "--prefix=${root}/" HEAD
    COMMAND "${tar_program}" --extract --file=- --no-same-owner
    WORKING_DIRECTORY "${stage}" RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
if(NOT statuses MATCHES "^0;0$")
    message(FATAL_ERROR "Copying the files git tracks at HEAD failed (git, tar: ${statuses}): ${errors}")
endif()

# Modes as git records them, whatever the umask.
execute_process(COMMAND "${git}" -C "${sources}" ls-tree -r --full-tree HEAD
                OUTPUT_VARIABLE tree RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-tree cannot list HEAD in ${sources}")
endif()
string(REGEX MATCHALL "(^|\n)100755 blob [0-9a-f]+\t[^\n]+" executables "${tree}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${stage}" "${stage}/${root}/*")
foreach(entry IN ITEMS "${root}" LISTS entries)
    if(IS_SYMLINK "${stage}/${entry}")
        continue()
    elseif(IS_DIRECTORY "${stage}/${entry}")
        file(CHMOD "${stage}/${entry}" PERMISSIONS
             OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${stage}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
foreach(line IN LISTS executables)
    string(REGEX REPLACE "^\n?[^\t]+\t" "" path "${line}")
    file(CHMOD "${stage}/${root}/${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

list(APPEND entries "${root}")
list(SORT entries)
list(JOIN entries "\n" entry_lines)
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/source-entries.txt" "${entry_lines}\n")
set(archive "${CPACK_PACKAGE_DIRECTORY}/${CPACK_CAR_REPORT_SOURCE_ARCHIVE}")
pack_tar_gz("${stage}" "${CPACK_TOPLEVEL_DIRECTORY}/source-entries.txt" "${archive}" "${epoch}")
file(SHA256 "${archive}" checksum)
file(WRITE "${archive}.sha256" "${checksum}  ${CPACK_CAR_REPORT_SOURCE_ARCHIVE}\n")
message(STATUS "Package: ${archive} generated.")
