# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The Debian package (.deb) beside a Linux release archive, set up at
# configure time. cpack makes it after the archive (build_deb.cmake, run from
# CPACK_POST_BUILD_SCRIPTS) with Debian's own tools: dpkg-buildpackage and
# debhelper build it from debian/, in a copy of the sources as they stand,
# for the architecture of this build's compiler, without its tests (the
# nocheck profile: this build's tests check the package).
# Needs dpkg-architecture, dpkg-buildpackage and dpkg-parsechangelog (Debian
# package dpkg-dev) and dh (debhelper).
#
# Sets
#   car_report_deb   the file name of the package, car-report_<version>_<arch>.deb
# and the CPACK_CAR_REPORT_DEB_* variables that build_deb.cmake reads.

# The package's name is debian/control's; its version, debian/changelog's,
# which lint.debian holds to the project's.
set(CAR_REPORT_DEB_PACKAGE car-report)
foreach(tool IN ITEMS dpkg-architecture:dpkg-dev dpkg-buildpackage:dpkg-dev
                      dpkg-parsechangelog:dpkg-dev dh:debhelper)
    string(REGEX REPLACE ":.*" "" program "${tool}")
    string(REGEX REPLACE ".*:" "" package "${tool}")
    string(MAKE_C_IDENTIFIER "${program}" variable)
    string(TOUPPER "${variable}" variable)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "The package presets make the Debian package of a Linux release "
                            "build with Debian's tools, which need ${program} (Debian package "
                            "${package})")
    endif()
endforeach()

# A version bumped in CMakeLists.txt alone would make a package of the old
# version beside archives of the new: say so now, not after the build.
execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${PROJECT_SOURCE_DIR}/debian/changelog"
                        -S Version
                OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog's newest entry is version ${changelog_version}, but "
                        "CMakeLists.txt's project() is ${PROJECT_VERSION}: add the release's "
                        "entry (dch --newversion ${PROJECT_VERSION}), as HACKING.md's Release says")
endif()

# The architecture of the compiler's target, in Debian's words.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
                OUTPUT_VARIABLE target_triplet OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${DPKG_ARCHITECTURE}" -t "${target_triplet}" -qDEB_HOST_ARCH
                OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(car_report_deb_stem "${CAR_REPORT_DEB_PACKAGE}_${PROJECT_VERSION}_${deb_architecture}")
set(car_report_deb "${car_report_deb_stem}.deb")

include("${PROJECT_SOURCE_DIR}/cmake/git_checkout.cmake")
git_checkout_of_its_own("${PROJECT_SOURCE_DIR}" checkout)
set(CPACK_CAR_REPORT_DEB_GIT "")
if(checkout)
    set(CPACK_CAR_REPORT_DEB_GIT "${GIT_PROGRAM}")
endif()
set(CPACK_CAR_REPORT_DEB_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_CAR_REPORT_DEB_STEM "${car_report_deb_stem}")
set(CPACK_CAR_REPORT_DEB_ARCHITECTURE "${deb_architecture}")
set(CPACK_CAR_REPORT_DPKG_BUILDPACKAGE "${DPKG_BUILDPACKAGE}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/build_deb.cmake")
