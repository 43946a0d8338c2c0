# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Packs cpack's release archive again (pack_archive.cmake), so that its bytes
# depend on the sources and the release date alone: CPack on CMake 3.25 adds
# the entries in the order the file system lists them, its folders in the
# umask's modes, with the build's dates. cpack runs this file after it made
# the archive, and before it copies it out and writes its checksum
# (CPACK_POST_BUILD_SCRIPTS), so the checksum is of these bytes.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/pack_archive.cmake")
# The archive holds what is under its top folder, not the folder's own entry.
file(GLOB entries RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(archive IN LISTS CPACK_PACKAGE_FILES)
    pack_archive("${CPACK_TOPLEVEL_DIRECTORY}" "${archive}" ${entries})
endforeach()
