# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The notices of the libraries linked into the release program, set up at
# configure time and written after each link of car_report from the
# linker's own map (make_notices.cmake, whose header says what they hold).
# The archives install them beside LICENSE; the Debian package takes its own
# variant, which points into /usr/share/common-licenses.
# Needs dpkg-query (Debian package dpkg).
#
# Sets
#   car_report_notices               the notices that the archives install
#   car_report_debian_notices        the Debian package's variant
#   car_report_built_using           a file: the Debian field Built-Using
#   car_report_notices_name          the name they are installed under
#   car_report_link_map              the linker's map of the program's link
set(car_report_notices_name THIRD-PARTY-NOTICES)

find_program(DPKG_QUERY dpkg-query)
if(NOT DPKG_QUERY)
    message(FATAL_ERROR "The notices of the libraries linked into the release program need "
                        "dpkg-query (Debian package dpkg)")
endif()

set(car_report_link_map "${PROJECT_BINARY_DIR}/app/car_report.map")
target_link_options(car_report PRIVATE "LINKER:-Map=${car_report_link_map}")

set(notices_dir "${PROJECT_BINARY_DIR}/notices")
set(car_report_notices "${notices_dir}/${car_report_notices_name}")
set(car_report_debian_notices "${notices_dir}/debian/${car_report_notices_name}")
set(car_report_built_using "${notices_dir}/debian/built-using")
add_custom_command(
    OUTPUT "${car_report_notices}" "${car_report_debian_notices}" "${car_report_built_using}"
    COMMAND "${CMAKE_COMMAND}" "-DDPKG_QUERY=${DPKG_QUERY}" "-DMAP=${car_report_link_map}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DPROGRAM=$<TARGET_FILE_NAME:car_report>"
            "-DRELEASE=${PROJECT_NAME} ${PROJECT_VERSION} for ${CPACK_SYSTEM_NAME}"
            "-DSOURCE_ARCHIVE=${car_report_source_archive}"
            "-DNOTICES=${car_report_notices}" "-DDEBIAN_NOTICES=${car_report_debian_notices}"
            "-DBUILT_USING=${car_report_built_using}"
            -P "${CMAKE_CURRENT_LIST_DIR}/make_notices.cmake"
    DEPENDS car_report "${CMAKE_CURRENT_LIST_DIR}/make_notices.cmake"
    COMMENT "Notices of the libraries linked into car_report"
    VERBATIM)
add_custom_target(notices ALL DEPENDS "${car_report_notices}")
install(FILES "${car_report_notices}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
