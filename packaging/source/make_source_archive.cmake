# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the source archive, <name>-<version>-source.tar.gz, and its .sha256,
# which `sha256sum -c` reads, beside the release archive. It holds the sources
# as they stand when it is made, which are those the release was built from:
# every file git tracks, as edited since the last commit and without those
# deleted, and every new file git does not ignore; nothing else (the build
# folders, and what a build leaves in the tree, are ignored). All of it goes
# under one folder <name>-<version>/, packed as the release archives are
# (pack_tar_gz.cmake): entries in the order of their names (bytes), owner
# root, every date SOURCE_DATE_EPOCH, modes as git would record them: 0755
# for a file its owner may run, 0644 for the others, 0755 for folders.
# cpack runs this file after the archive's own step (CPACK_POST_BUILD_SCRIPTS);
# source_archive.cmake sets it up.
# Needs git, and GNU tar, gzip and find.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/pack_tar_gz.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sources_as_they_stand.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
endif()
set(git "${CPACK_CAR_REPORT_GIT}")
set(sources "${CPACK_CAR_REPORT_SOURCE_DIR}")
set(root "${CPACK_CAR_REPORT_SOURCE_ROOT}")
set(stage "${CPACK_TOPLEVEL_DIRECTORY}/source")
find_program(find_tool find REQUIRED)

# The files of the tree as it stands, copied into the stage.
file(REMOVE_RECURSE "${stage}")
copy_sources_as_they_stand("${sources}" "${git}" "${stage}/${root}")

# Modes as git would record them, whatever the umask: git keeps only whether
# a file may be run.
execute_process(COMMAND "${find_tool}" . -type f -perm -u+x
                WORKING_DIRECTORY "${stage}/${root}"
                OUTPUT_VARIABLE executables RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "find cannot list the files that may be run in ${stage}/${root}")
endif()
string(REGEX REPLACE "\n$" "" executables "${executables}")
string(REPLACE "\n" ";" executables "${executables}")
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
foreach(path IN LISTS executables)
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
