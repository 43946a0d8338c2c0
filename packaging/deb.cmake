# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package of a Linux release build with Debian's tools:
# dpkg-buildpackage, source and binary, unsigned, for the architecture of the
# build's compiler (-a, as Debian cross-builds), without the tests (the
# nocheck profile: the package tests of this build check the package), in a
# copy of the sources as they stand (cmake/sources.cmake), so that neither
# what debhelper leaves behind nor its clean step touches the tree. Copied
# beside the release archive: <package>_<version>_<arch>.deb, its .sha256,
# which `sha256sum -c` reads, the source package (.dsc and .tar.xz), the
# build records .buildinfo and .changes, and the build's log, .build.
# cpack runs this file after the archive's own step (CPACK_POST_BUILD_SCRIPTS);
# cmake/packaging.cmake sets it up.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/sources.cmake")

set(work "${CPACK_TOPLEVEL_DIRECTORY}/debian-build")
set(stem "${CPACK_CAR_REPORT_DEB_STEM}")
set(log "${CPACK_PACKAGE_DIRECTORY}/${stem}.build")
file(REMOVE_RECURSE "${work}")
copy_sources_as_they_stand("${CPACK_CAR_REPORT_SOURCE_DIR}" "${work}/sources")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_OPTIONS=nocheck
            "${CPACK_CAR_REPORT_DPKG_BUILDPACKAGE}" --build=full --no-sign --build-profiles=nocheck
            "--host-arch=${CPACK_CAR_REPORT_DEB_ARCHITECTURE}"
    WORKING_DIRECTORY "${work}/sources" OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${work}/${stem}.deb")
    execute_process(COMMAND tail -n 25 "${log}")
    message(FATAL_ERROR "dpkg-buildpackage made no ${stem}.deb (${status}); the end of its log, "
                        "${log}, is above")
endif()
# What it wrote beside the copy, as Debian's tools do.
file(GLOB made "${work}/car-report_*")
file(COPY ${made} DESTINATION "${CPACK_PACKAGE_DIRECTORY}")
file(SHA256 "${work}/${stem}.deb" checksum)
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${stem}.deb.sha256" "${checksum}  ${stem}.deb\n")
message(STATUS "Package: ${CPACK_PACKAGE_DIRECTORY}/${stem}.deb generated.")
