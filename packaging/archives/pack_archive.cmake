# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# pack_archive(FOLDER ARCHIVE ENTRY...): packs each ENTRY of FOLDER (a path
# relative to it; a folder with all it holds) into ARCHIVE, a .tar.gz or a
# .zip, so that its bytes depend on the files alone, whoever packs them and
# wherever:
#   - entries in the order of their names, whatever order the file system
#     lists them in;
#   - modes u=rwX,go=rX, whatever the umask: a file keeps only whether it may
#     be run (0755 or 0644), a folder is 0755;
#   - every date SOURCE_DATE_EPOCH (packaging/release_date.cmake); the
#     .zip's in UTC;
#   - in the .tar.gz, owner and group root (0); gzip and zip record no name
#     or time of their own.
# Needs GNU tar and gzip, and for a .zip Info-ZIP's zip (Debian package
# zip), which the package presets' configure finds.
function(pack_archive folder archive)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    file(REMOVE "${archive}")
    if(archive MATCHES "\\.zip$")
        find_program(CPACK_CAR_REPORT_ZIP zip REQUIRED)
        # zip takes each entry's mode and date from the file, in local time.
        execute_process(COMMAND chmod -R u=rwX,go=rX ${ARGN}
                        WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND find ${ARGN} -exec touch -h -d @${epoch} {} +
                        WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND find ${ARGN}
                        COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C sort
                        COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CPACK_CAR_REPORT_ZIP}" -q -X -@ "${archive}"
                        WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    else()
        execute_process(
            COMMAND tar --create --file=- --sort=name --format=gnu --owner=root:0 --group=root:0
                    --mtime=@${epoch} --mode=u=rwX,go=rX ${ARGN}
            COMMAND gzip --best --no-name
            WORKING_DIRECTORY "${folder}" OUTPUT_FILE "${archive}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()
