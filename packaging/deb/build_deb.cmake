# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package of a Linux release build with Debian's tools:
# dpkg-buildpackage, binary only, unsigned, for the architecture of the
# build's compiler (-a, as Debian cross-builds), without the tests (the
# nocheck profile), in a copy of the sources as they stand, so that neither
# what debhelper leaves behind nor its clean step touches the tree. Written
# beside the release archive: <package>_<version>_<arch>.deb, its .sha256,
# which `sha256sum -c` reads, and the build records .buildinfo and .changes.
# The copy's build log is kept as <package>_<version>_<arch>.build.
# cpack runs this file after the archive's own step (CPACK_POST_BUILD_SCRIPTS);
# debian_package.cmake sets it up.
# Needs dpkg-buildpackage (Debian package dpkg-dev) and debhelper, and GNU tar.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sources_as_they_stand.cmake")

set(stem "${CPACK_CAR_REPORT_DEB_STEM}")
set(output "${CPACK_PACKAGE_DIRECTORY}")
set(copy "${CPACK_TOPLEVEL_DIRECTORY}/debian-build/sources")
copy_sources_as_they_stand("${CPACK_CAR_REPORT_DEB_SOURCE_DIR}" "${CPACK_CAR_REPORT_DEB_GIT}"
                           "${copy}")

set(log "${output}/${stem}.build")
foreach(made IN ITEMS .deb .deb.sha256 .buildinfo .changes)
    file(REMOVE "${output}/${stem}${made}")
endforeach()
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_OPTIONS=nocheck
            "CAR_REPORT_DEB_DESTDIR=${output}"
            "${CPACK_CAR_REPORT_DPKG_BUILDPACKAGE}" --build=binary --no-sign
            "--host-arch=${CPACK_CAR_REPORT_DEB_ARCHITECTURE}" --build-profiles=nocheck
            "--buildinfo-file=${output}/${stem}.buildinfo" "--buildinfo-option=-u${output}"
            "--changes-file=${output}/${stem}.changes" "--changes-option=-u${output}"
    WORKING_DIRECTORY "${copy}" OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${output}/${stem}.deb")
    file(STRINGS "${log}" lines)
    list(LENGTH lines count)
    math(EXPR first "${count} - 25")
    if(first LESS 0)
        set(first 0)
    endif()
    list(SUBLIST lines ${first} -1 tail)
    list(JOIN tail "\n" tail)
    message(FATAL_ERROR "dpkg-buildpackage made no ${stem}.deb (${status}); the end of its log, "
                        "${log}:\n${tail}")
endif()
file(SHA256 "${output}/${stem}.deb" checksum)
file(WRITE "${output}/${stem}.deb.sha256" "${checksum}  ${stem}.deb\n")
message(STATUS "Package: ${output}/${stem}.deb generated.")
