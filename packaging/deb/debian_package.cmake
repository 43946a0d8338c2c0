# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The Debian package (.deb) beside a Linux release archive, set up at
# configure time; cpack makes it after the archive (make_deb.cmake, run from
# CPACK_POST_BUILD_SCRIPTS), from the same installed files.
#
# What it holds is what cmake installed, laid out as Debian lays out a
# package (layout.rules), with files made here from their one source: the
# copyright in Debian's machine-readable format (from LICENSE) and a
# changelog (from the project's version and release date). Its control
# fields come from control.in, completed by dpkg-gencontrol from the files
# (Installed-Size) and from the notices' data: Built-Using, the source of the
# C library that the static program embeds, as Debian Policy asks where its
# licence (the LGPL) wants that source kept available.
# Needs dpkg-architecture (Debian package dpkg-dev).
#
# Sets
#   car_report_deb   the file name of the package, car-report_<version>_<arch>.deb
# and the CPACK_CAR_REPORT_DEB_* variables that make_deb.cmake reads.

# Debian package names take no underscore.
set(CAR_REPORT_DEB_PACKAGE car-report)
set(CAR_REPORT_DEB_MAINTAINER "The car_report developers <car-report@example.org>" CACHE STRING
    "The Maintainer field of the Debian package: a name and an address")

# The architecture of the compiler's target, in Debian's words.
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(NOT DPKG_ARCHITECTURE)
    message(FATAL_ERROR "The package presets make the Debian package of a Linux release build, "
                        "which needs dpkg-architecture (Debian package dpkg-dev)")
endif()
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
                OUTPUT_VARIABLE target_triplet OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${DPKG_ARCHITECTURE}" -t "${target_triplet}" -qDEB_HOST_ARCH
                OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(car_report_deb
    "${CAR_REPORT_DEB_PACKAGE}_${PROJECT_VERSION}_${deb_architecture}.deb")

# The changelog's date, as Debian writes it (RFC 5322): the release date at
# midnight UTC, which string(TIMESTAMP) formats when SOURCE_DATE_EPOCH names it.
set(caller_epoch "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${release_epoch}")
string(TIMESTAMP CAR_REPORT_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")

# The copyright, from LICENSE: its "Copyright (c) <holder>" line, and the
# text after it, which is the Expat license (Debian's name for this MIT one).
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE has no line 'Copyright (c) <holder>' followed by the license text")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_text)
# A paragraph's lines begin with a space; an empty line is " .".
string(REPLACE "\n" "\n " license_text " ${license_text}")
string(REPLACE "\n \n" "\n .\n" license_text "${license_text}")
set(deb_dir "${PROJECT_BINARY_DIR}/deb")
file(CONFIGURE OUTPUT "${deb_dir}/copyright" CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holder}
License: Expat
${license_text}
")
foreach(template IN ITEMS control changelog lintian-overrides)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/${template}.in" "${deb_dir}/${template}" @ONLY)
endforeach()

set(CPACK_CAR_REPORT_DEB_FILE "${car_report_deb}")
set(CPACK_CAR_REPORT_DEB_PACKAGE "${CAR_REPORT_DEB_PACKAGE}")
set(CPACK_CAR_REPORT_DEB_ARCHITECTURE "${deb_architecture}")
set(CPACK_CAR_REPORT_DEB_SOURCES "${deb_dir}")
set(CPACK_CAR_REPORT_DEB_NOTICES "${car_report_debian_notices}")
set(CPACK_CAR_REPORT_DEB_BUILT_USING "${car_report_built_using}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make_deb.cmake")
