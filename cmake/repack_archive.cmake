# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Packs CPack's archive again, so that its bytes depend on the sources and
# the release date alone, whoever builds it and wherever. CPack adds the
# entries in the order the file system lists them, which differs between file
# systems and even between two builds on one. Packed again:
#   - every entry, directories included, in the order of its name (bytes);
#   - modes as installed: programs 0755, other files 0644 (install() sets
#     them, whatever the umask), and directories 0755, set here
#     (directory_modes.cmake);
#   - in the .tar.gz, owner and group root (0); a .zip records no owner, and
#     no time but the entry's date;
#   - every date SOURCE_DATE_EPOCH, the release date unless set; the .zip's
#     dates are in UTC, whatever the time zone;
#   - gzip records no time and no file name.
# cpack runs this file after it made the archive in its staging folder, and
# before it copies the archive out and writes its checksum
# (CPACK_POST_BUILD_SCRIPTS), so the checksum is of these bytes.
# Needs GNU tar and gzip for a .tar.gz (pack_tar_gz.cmake), Info-ZIP's zip
# for a .zip (Debian package zip).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/directory_modes.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/pack_tar_gz.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
endif()

# The staged tree, as the archive holds it: <top folder>/bin/..., and so on.
set(stage "${CPACK_TOPLEVEL_DIRECTORY}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${stage}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT entries)
directories_as_installed("${CPACK_TEMPORARY_DIRECTORY}")
list(JOIN entries "\n" entry_lines)
set(entry_list "${stage}/entries.txt")
file(WRITE "${entry_list}" "${entry_lines}\n")

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
    # Beside the staged tree, under the archive's own name: zip insists on
    # its suffix.
    get_filename_component(name "${archive}" NAME)
    set(packed "${stage}/packed/${name}")
    file(REMOVE_RECURSE "${stage}/packed")
    file(MAKE_DIRECTORY "${stage}/packed")
    if(archive MATCHES "\\.tar\\.gz$")
        pack_tar_gz("${stage}" "${entry_list}" "${packed}" "${epoch}")
    elseif(archive MATCHES "\\.zip$")
        find_program(touch_program touch REQUIRED)
        find_program(zip_program zip)
        if(NOT zip_program)
            message(FATAL_ERROR "Packing ${archive} again needs zip (Debian package zip)")
        endif()
        # zip takes each entry's date from the file, in local time.
        execute_process(COMMAND "${touch_program}" --no-dereference --date=@${epoch} ${entries}
                        WORKING_DIRECTORY "${stage}" RESULT_VARIABLE touched)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                    "${zip_program}" --quiet -X --names-stdin "${packed}"
            WORKING_DIRECTORY "${stage}" INPUT_FILE "${entry_list}"
            RESULT_VARIABLE zipped ERROR_VARIABLE errors)
        if(NOT touched EQUAL 0 OR NOT zipped EQUAL 0)
            message(FATAL_ERROR "Packing ${archive} again failed (touch: ${touched}, zip: ${zipped}): ${errors}")
        endif()
    else()
        message(FATAL_ERROR "Cannot pack ${archive} again: neither .tar.gz nor .zip")
    endif()
    file(RENAME "${packed}" "${archive}")
endforeach()
