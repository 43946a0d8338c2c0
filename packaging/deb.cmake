# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package of a Linux release build with Debian's tools:
# dpkg-buildpackage, binary only, unsigned, for the architecture of the
# build's compiler (-a, as Debian cross-builds), without the tests (the
# nocheck profile: the package tests of this build check the package), in a
# copy of the sources as they stand (cmake/sources.cmake), so that neither
# what debhelper leaves behind nor its clean step touches the tree. Written
# beside the release archive: <package>_<version>_<arch>.deb, its .sha256,
# which `sha256sum -c` reads, the build records .buildinfo and .changes, and
# the build's log, .build.
# cpack runs this file after the archive's own step (CPACK_POST_BUILD_SCRIPTS);
# cmake/packaging.cmake sets it up.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/sources.cmake")

set(stem "${CPACK_PACKAGE_DIRECTORY}/${CPACK_CAR_REPORT_DEB_STEM}")
set(copy "${CPACK_TOPLEVEL_DIRECTORY}/debian-build/sources")
copy_sources_as_they_stand("${CPACK_CAR_REPORT_SOURCE_DIR}" "${copy}")
file(REMOVE "${stem}.deb" "${stem}.deb.sha256" "${stem}.buildinfo" "${stem}.changes")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_OPTIONS=nocheck
            "CAR_REPORT_DEB_DESTDIR=${CPACK_PACKAGE_DIRECTORY}"
            dpkg-buildpackage --build=binary --no-sign --build-profiles=nocheck
            "--host-arch=${CPACK_CAR_REPORT_DEB_ARCHITECTURE}"
            "--buildinfo-file=${stem}.buildinfo" "--buildinfo-option=-u${CPACK_PACKAGE_DIRECTORY}"
            "--changes-file=${stem}.changes" "--changes-option=-u${CPACK_PACKAGE_DIRECTORY}"
    WORKING_DIRECTORY "${copy}" OUTPUT_FILE "${stem}.build" ERROR_FILE "${stem}.build"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${stem}.deb")
    execute_process(COMMAND tail -n 25 "${stem}.build")
    message(FATAL_ERROR "dpkg-buildpackage made no ${stem}.deb (${status}); the end of its log, "
                        "${stem}.build, is above")
endif()
file(SHA256 "${stem}.deb" checksum)
file(WRITE "${stem}.deb.sha256" "${checksum}  ${CPACK_CAR_REPORT_DEB_STEM}.deb\n")
message(STATUS "Package: ${stem}.deb generated.")
