# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package (.deb) of a Linux release build, and its checksum,
# from the tree that cpack installed for the archive. cpack runs this file
# after the archive's own step (CPACK_POST_BUILD_SCRIPTS); debian_package.cmake
# sets it up. Written beside the archive: <package>_<version>_<arch>.deb and
# <package>_<version>_<arch>.deb.sha256, which `sha256sum -c` reads.
#
# The package's tree, as Debian lays one out:
#   usr/bin/<program>                         as installed
#   usr/share/man/man1/<page>.gz              as installed, then gzip -9n
#   usr/share/doc/<package>/copyright         made at configure, from LICENSE
#   usr/share/doc/<package>/changelog.gz      made at configure, then gzip -9n
#   usr/share/doc/<package>/<notices>.gz      the notices' Debian variant, gzip -9n
#   usr/share/lintian/overrides/<package>     the tags that are wrong for it
# The installed files keep the modes install() gave them, so a wrong one
# shows; the package's own documents are 0644, and directories 0755, whatever
# the umask. Every date is SOURCE_DATE_EPOCH. dpkg-gencontrol writes the
# control file from control.in and the tree (Installed-Size, counted from the
# files, not from the file system's blocks), with Built-Using from the
# notices' data; the md5sums are of the files;
# dpkg-deb packs it all, owned by root, entries in the order of their names.
# Needs dpkg-gencontrol (Debian package dpkg-dev), dpkg-deb and gzip.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/directory_modes.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
endif()
foreach(tool IN ITEMS dpkg-gencontrol dpkg-deb gzip touch)
    string(REPLACE "-" "_" variable "${tool}_program")
    find_program(${variable} ${tool})
    if(NOT ${variable})
        message(FATAL_ERROR "Making the Debian package needs ${tool} "
                            "(Debian package dpkg-dev, dpkg, gzip or coreutils)")
    endif()
endforeach()

# usage: run(COMMAND...): runs the command, and stops if it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "Making the Debian package: ${command} failed (${status}): ${errors}")
    endif()
endfunction()

set(installed "${CPACK_TEMPORARY_DIRECTORY}")
set(package "${CPACK_CAR_REPORT_DEB_PACKAGE}")
set(sources "${CPACK_CAR_REPORT_DEB_SOURCES}")
set(root "${CPACK_TOPLEVEL_DIRECTORY}/deb-root")
set(documents "${root}/usr/share/doc/${package}")
set(document_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE "${root}")

file(COPY "${installed}/bin" DESTINATION "${root}/usr")
file(COPY "${installed}/share/man" DESTINATION "${root}/usr/share")
file(GLOB pages "${root}/usr/share/man/man*/*")
get_filename_component(notices "${CPACK_CAR_REPORT_DEB_NOTICES}" NAME)
file(COPY "${sources}/copyright" "${sources}/changelog" "${CPACK_CAR_REPORT_DEB_NOTICES}"
     DESTINATION "${documents}" FILE_PERMISSIONS ${document_permissions})
# gzip keeps each file's mode in the file it makes.
run("${gzip_program}" -9n ${pages} "${documents}/changelog" "${documents}/${notices}")
file(COPY "${sources}/lintian-overrides" DESTINATION "${root}/usr/share/lintian/overrides"
     FILE_PERMISSIONS ${document_permissions})
file(RENAME "${root}/usr/share/lintian/overrides/lintian-overrides"
     "${root}/usr/share/lintian/overrides/${package}")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT files)
directories_as_installed("${root}")

# The control file, from control.in and the tree; the version from the
# changelog. DEBIAN/ holds nothing else yet, as in a build of Debian's own.
file(READ "${CPACK_CAR_REPORT_DEB_BUILT_USING}" built_using)
if(NOT built_using)
    message(FATAL_ERROR "Making the Debian package: the notices name no package that holds the "
                        "C library of the link (libc.a), for Built-Using")
endif()
file(MAKE_DIRECTORY "${root}/DEBIAN")
directories_as_installed("${root}/DEBIAN")
run("${dpkg_gencontrol_program}" "-c${sources}/control" "-l${sources}/changelog"
    "-P${root}" "-f${CPACK_TOPLEVEL_DIRECTORY}/deb-files"
    "-DArchitecture=${CPACK_CAR_REPORT_DEB_ARCHITECTURE}" "-DBuilt-Using=${built_using}")
set(md5sums "")
foreach(file IN LISTS files)
    file(MD5 "${root}/${file}" md5)
    string(APPEND md5sums "${md5}  ${file}\n")
endforeach()
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums" PERMISSIONS ${document_permissions})

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
run("${touch_program}" --no-dereference "--date=@${epoch}" "${root}" ${entries})
set(deb "${CPACK_PACKAGE_DIRECTORY}/${CPACK_CAR_REPORT_DEB_FILE}")
# One compressing thread, so that the bytes do not depend on the machine's
# number of processors.
run("${dpkg_deb_program}" --root-owner-group -Zxz --threads-max=1 --build "${root}" "${deb}")
file(SHA256 "${deb}" checksum)
file(WRITE "${deb}.sha256" "${checksum}  ${CPACK_CAR_REPORT_DEB_FILE}\n")
message(STATUS "Package: ${deb} generated.")
