# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# pack_tar_gz(FOLDER ENTRIES ARCHIVE EPOCH): packs the entries listed in the
# file ENTRIES, one path a line relative to FOLDER, in that order, into the
# .tar.gz ARCHIVE, so that its bytes depend on the files alone: no entry is
# added that is not listed, owner and group are root (0), every date is
# EPOCH, and gzip records no time and no file name. The modes are the files'.
# Needs GNU tar and gzip (Debian packages tar and gzip).
function(pack_tar_gz folder entries archive epoch)
    foreach(tool IN ITEMS tar gzip)
        find_program(${tool}_program ${tool} REQUIRED)
    endforeach()
    execute_process(
        COMMAND "${tar_program}" --create --file=- --format=gnu --no-recursion
                --files-from=${entries} --owner=root:0 --group=root:0 --mtime=@${epoch}
        COMMAND "${gzip_program}" --best --no-name
        WORKING_DIRECTORY "${folder}" OUTPUT_FILE "${archive}"
        RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
    if(NOT statuses MATCHES "^0;0$")
        message(FATAL_ERROR "Packing ${archive} failed (tar, gzip: ${statuses}): ${errors}")
    endif()
endfunction()
