# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the source archive, <name>-<version>-source.tar.gz, and its .sha256,
# which `sha256sum -c` reads, beside the release archive: the sources as they
# stand when it is made (cmake/sources.cmake), which are those the release
# was built from, under one folder <name>-<version>/, packed as the release
# archives are (pack_archive.cmake). cpack runs this file after the
# archive's own step (CPACK_POST_BUILD_SCRIPTS).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/pack_archive.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sources.cmake")

set(root "${CPACK_CAR_REPORT_SOURCE_ROOT}")
set(stage "${CPACK_TOPLEVEL_DIRECTORY}/source")
set(archive "${CPACK_PACKAGE_DIRECTORY}/${CPACK_CAR_REPORT_SOURCE_ARCHIVE}")
copy_sources_as_they_stand("${CPACK_CAR_REPORT_SOURCE_DIR}" "${stage}/${root}")
pack_archive("${stage}" "${archive}" "${root}")
file(SHA256 "${archive}" checksum)
file(WRITE "${archive}.sha256" "${checksum}  ${CPACK_CAR_REPORT_SOURCE_ARCHIVE}\n")
message(STATUS "Package: ${archive} generated.")
