# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# What cpack makes (packaging/): the release archive of the install tree,
# stripped, a .tar.gz or for Windows a .zip, with its .sha256; with
# CAR_REPORT_PACKAGES the notices and, on Linux, the Debian package, and
# where the build is not a cross build, the source archive: one for each
# release, made beside the build machine's own archives. Their bytes depend
# on the sources and the release date alone. Each tool a package needs is
# looked for here, so that a configure that lacks it stops, naming its
# package.
#
# Sets, for the package tests: car_report_archive, the archive's file name
# (it unpacks to a folder of that name without its suffix);
# car_report_source_archive;
# car_report_deb, the Debian package's file name, where the build makes one.

# usage: require_program(VARIABLE PROGRAM PACKAGE WHAT): finds PROGRAM, or
# stops, saying that WHAT needs it and which Debian package brings it.
function(require_program variable program package what)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "${what} needs ${program} (Debian package ${package})")
    endif()
endfunction()

set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR "")
# The archive's name says the system and processor it is for, as
# car_report-1.0.0-Linux-x86_64.tar.gz or car_report-1.0.0-win64.zip.
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    math(EXPR pointer_bits "8 * ${CMAKE_SIZEOF_VOID_P}")
    set(CPACK_SYSTEM_NAME win${pointer_bits})
    set(archive_suffix .zip)
else()
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
    set(archive_suffix .tar.gz)
endif()
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(car_report_archive "${CPACK_PACKAGE_FILE_NAME}${archive_suffix}")
set(car_report_source_archive "${PROJECT_NAME}-${PROJECT_VERSION}-source.tar.gz")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/archives/release_archive.cmake")
set(CPACK_CAR_REPORT_RELEASE_DATE "${CAR_REPORT_RELEASE_DATE}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/release_date.cmake")

if(WIN32 AND CAR_REPORT_PACKAGES)
    # The .zip is packed again with zip (packaging/archives/).
    require_program(CPACK_CAR_REPORT_ZIP zip zip "The .zip archive")
endif()
if(CAR_REPORT_PACKAGES OR CAR_REPORT_NOTICES)
    if(NOT CAR_REPORT_RELEASE_BUILD)
        message(FATAL_ERROR "The notices and the packages need CAR_REPORT_RELEASE_BUILD: only "
                            "the release program ships")
    endif()
    include(packaging/notices/notices.cmake)
endif()

if(CAR_REPORT_PACKAGES AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Beside a Linux release archive, the Debian package of the same program,
    # made by Debian's tools from debian/ (packaging/deb.cmake).
    set(what "The Debian package of the package presets")
    require_program(DPKG_ARCHITECTURE dpkg-architecture dpkg-dev "${what}")
    require_program(CPACK_CAR_REPORT_DPKG_BUILDPACKAGE dpkg-buildpackage dpkg-dev "${what}")
    require_program(DH dh debhelper "${what}")
    # A version bumped in CMakeLists.txt alone would make a package of the
    # old version beside archives of the new: say so now, not after the build.
    file(STRINGS debian/changelog newest LIMIT_COUNT 1)
    if(NOT newest MATCHES "^[^ ]+ \\(([^)]*)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog's newest entry is not version ${PROJECT_VERSION}, "
                            "the project's: add it (dch --newversion ${PROJECT_VERSION}), as "
                            "HACKING.md's Release says")
    endif()
    # The package is for the architecture of the compiler's target, in
    # Debian's words; its name is debian/control's, its version the changelog's.
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
                    COMMAND xargs "${DPKG_ARCHITECTURE}" -qDEB_HOST_ARCH -t
                    OUTPUT_VARIABLE CPACK_CAR_REPORT_DEB_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(CPACK_CAR_REPORT_DEB_STEM
        "car-report_${PROJECT_VERSION}_${CPACK_CAR_REPORT_DEB_ARCHITECTURE}")
    set(car_report_deb "${CPACK_CAR_REPORT_DEB_STEM}.deb")
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/deb.cmake")
endif()

if(CAR_REPORT_PACKAGES AND NOT CMAKE_CROSSCOMPILING)
    # The complete source of what ships, which the notices name. Only a git
    # checkout tells the sources from what it ignores: a tree unpacked from
    # the source archive makes none, and says so.
    include(cmake/sources.cmake)
    git_checkout_of_its_own("${PROJECT_SOURCE_DIR}" checkout)
    if(checkout)
        set(CPACK_CAR_REPORT_SOURCE_ARCHIVE "${car_report_source_archive}")
        set(CPACK_CAR_REPORT_SOURCE_ROOT "${PROJECT_NAME}-${PROJECT_VERSION}")
        list(APPEND CPACK_POST_BUILD_SCRIPTS
             "${PROJECT_SOURCE_DIR}/packaging/archives/source_archive.cmake")
    else()
        message(STATUS "No source archive: the sources are no git checkout of their own, or git "
                       "is missing")
    endif()
endif()
set(CPACK_CAR_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
include(CPack)
