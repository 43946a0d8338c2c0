# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The notices of the libraries linked into the release program, written after
# each link of car_report from the linker's own map (make_notices.cmake, whose
# header says what they hold). Every install holds them beside LICENSE; the
# Debian package takes its own variant, which points into
# /usr/share/common-licenses, and its field Built-Using, from notices/debian/.
# cmake/packaging.cmake includes this file.
#
# Sets car_report_link_map, the linker's map of the program's link.
require_program(DPKG_QUERY dpkg-query dpkg "The notices of the release program")
set(car_report_link_map "${PROJECT_BINARY_DIR}/app/car_report.map")
target_link_options(car_report PRIVATE "LINKER:-Map=${car_report_link_map}")

set(notices "${PROJECT_BINARY_DIR}/notices/THIRD-PARTY-NOTICES")
set(debian "${PROJECT_BINARY_DIR}/notices/debian")
add_custom_command(
    OUTPUT "${notices}" "${debian}/THIRD-PARTY-NOTICES" "${debian}/built-using"
    COMMAND "${CMAKE_COMMAND}" "-DDPKG_QUERY=${DPKG_QUERY}" "-DMAP=${car_report_link_map}"
            "-DBUILD_DIR=${PROJECT_BINARY_DIR}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "-DPROGRAM=$<TARGET_FILE_NAME:car_report>"
            "-DRELEASE=${PROJECT_NAME} ${PROJECT_VERSION} for ${CPACK_SYSTEM_NAME}"
            "-DSOURCE_ARCHIVE=${car_report_source_archive}" "-DNOTICES=${notices}"
            "-DDEBIAN_NOTICES=${debian}/THIRD-PARTY-NOTICES" "-DBUILT_USING=${debian}/built-using"
            -P "${CMAKE_CURRENT_LIST_DIR}/make_notices.cmake"
    DEPENDS car_report "${CMAKE_CURRENT_LIST_DIR}/make_notices.cmake"
            "${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY-NOTICES.in" "${CMAKE_CURRENT_LIST_DIR}/lgpl.in"
    COMMENT "Notices of the libraries linked into car_report"
    VERBATIM)
add_custom_target(notices ALL DEPENDS "${notices}")
install(FILES "${notices}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
