# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package (.deb) of a Linux release build, and its checksum,
# from the tree that cpack installed for the archive. cpack runs this file
# after the archive's own step (CPACK_POST_BUILD_SCRIPTS); debian_package.cmake
# sets it up. Written beside the archive: <package>_<version>_<arch>.deb and
# <package>_<version>_<arch>.deb.sha256, which `sha256sum -c` reads.
#
# The package's tree is everything that cpack installed for the archive,
# laid out as layout.rules says (where Debian's layout differs from the
# archives': the manual page and documents compressed, LICENSE replaced by
# Debian's copyright file, the notices by their Debian variant), with the
# package's own changelog and lintian overrides; a file installed that no
# rule places stops the build, naming it. The installed files keep the modes
# install() gave them, so a wrong one shows; the package's own documents are
# 0644, and directories 0755, whatever the umask. Every date is
# SOURCE_DATE_EPOCH. dpkg-gencontrol writes the control file from control.in
# and the tree (Installed-Size, counted from the files, not from the file
# system's blocks), with Built-Using from the notices' data; the md5sums are
# of the files; dpkg-deb packs it all, owned by root, entries in the order of
# their names.
# Needs dpkg-gencontrol (Debian package dpkg-dev), dpkg-deb and gzip.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/directory_modes.cmake")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
endif()
foreach(tool IN ITEMS dpkg-gencontrol dpkg-deb gzip touch)
    string(REPLACE "-" "_" variable "${tool}_program")
    find_program(${variable} ${tool})
    if(NOT ${variable})
        message(FATAL_ERROR "Making the Debian package needs ${tool} "
                            "(Debian package dpkg-dev, dpkg, gzip or coreutils)")
    endif()
endforeach()

# usage: run(COMMAND...): runs the command, and stops if it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "Making the Debian package: ${command} failed (${status}): ${errors}")
    endif()
endfunction()

set(installed "${CPACK_TEMPORARY_DIRECTORY}")
set(package "${CPACK_CAR_REPORT_DEB_PACKAGE}")
set(sources "${CPACK_CAR_REPORT_DEB_SOURCES}")
set(root "${CPACK_TOPLEVEL_DIRECTORY}/deb-root")
set(document_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE "${root}")

# usage: place(SOURCE PLACE HOW [PERMISSION...]): SOURCE, as PLACE in the
# package, compressed where HOW is gzip (PLACE then ends in .gz); with the
# permissions given, else with SOURCE's own.
set(compressed "")
function(place source target how)
    set(copy "${root}/${target}")
    if(how STREQUAL "gzip")
        if(NOT target MATCHES "\\.gz$")
            message(FATAL_ERROR "layout.rules: ${target} is compressed, so its name ends in .gz")
        endif()
        string(REGEX REPLACE "\\.gz$" "" copy "${copy}")
        set(compressed ${compressed} "${copy}" PARENT_SCOPE)
    endif()
    get_filename_component(folder "${copy}" DIRECTORY)
    get_filename_component(name "${source}" NAME)
    if(ARGN)
        file(COPY "${source}" DESTINATION "${folder}" FILE_PERMISSIONS ${ARGN})
    else()
        file(COPY "${source}" DESTINATION "${folder}")
    endif()
    if(NOT "${folder}/${name}" STREQUAL copy)
        file(RENAME "${folder}/${name}" "${copy}")
    endif()
endfunction()

# The rules, each as the list PATTERN;PLACE;HOW, with the package's name.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/layout.rules" lines REGEX "^[^#]")
set(rule_count 0)
foreach(line IN LISTS lines)
    string(REPLACE "<package>" "${package}" line "${line}")
    string(REGEX REPLACE "[ \t]+" ";" rule_${rule_count} "${line}")
    math(EXPR rule_count "${rule_count} + 1")
endforeach()
math(EXPR last_rule "${rule_count} - 1")

# What cmake installed, each file where its first rule places it.
file(GLOB_RECURSE installed_files LIST_DIRECTORIES false RELATIVE "${installed}" "${installed}/*")
list(SORT installed_files)
foreach(file IN LISTS installed_files)
    set(placed OFF)
    foreach(i RANGE ${last_rule})
        list(GET rule_${i} 0 pattern)
        list(GET rule_${i} 1 target)
        list(GET rule_${i} 2 how)
        if(pattern STREQUAL "-" OR NOT file MATCHES "${pattern}")
            continue()
        endif()
        string(REGEX REPLACE "${pattern}" "${target}" target "${file}")
        if(how MATCHES "^(as-installed|gzip)$")
            place("${installed}/${file}" "${target}" ${how})
        elseif(how STREQUAL "copyright")
            place("${sources}/copyright" "${target}" as-installed ${document_permissions})
        elseif(how STREQUAL "debian-notices")
            place("${CPACK_CAR_REPORT_DEB_NOTICES}" "${target}" gzip ${document_permissions})
        else()
            message(FATAL_ERROR "layout.rules: no way to make '${how}' of an installed file")
        endif()
        set(placed ON)
        break()
    endforeach()
    if(NOT placed)
        message(FATAL_ERROR "Making the Debian package: cmake installed ${file}, which no rule "
                            "of packaging/deb/layout.rules places in the package: add one")
    endif()
endforeach()
# The package's own files.
foreach(i RANGE ${last_rule})
    list(GET rule_${i} 0 pattern)
    list(GET rule_${i} 1 target)
    list(GET rule_${i} 2 how)
    if(NOT pattern STREQUAL "-")
        continue()
    elseif(how STREQUAL "changelog")
        place("${sources}/changelog" "${target}" gzip ${document_permissions})
    elseif(how STREQUAL "lintian-overrides")
        place("${sources}/lintian-overrides" "${target}" as-installed ${document_permissions})
    else()
        message(FATAL_ERROR "layout.rules: no way to make '${how}' of the package's own")
    endif()
endforeach()
# gzip keeps each file's mode in the file it makes.
if(compressed)
    run("${gzip_program}" -9n ${compressed})
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT files)
directories_as_installed("${root}")

# The control file, from control.in and the tree; the version from the
# changelog. DEBIAN/ holds nothing else yet, as in a build of Debian's own.
file(READ "${CPACK_CAR_REPORT_DEB_BUILT_USING}" built_using)
if(NOT built_using)
    message(FATAL_ERROR "Making the Debian package: the notices name no package that holds the "
                        "C library of the link (libc.a), for Built-Using")
endif()
file(MAKE_DIRECTORY "${root}/DEBIAN")
directories_as_installed("${root}/DEBIAN")
run("${dpkg_gencontrol_program}" "-c${sources}/control" "-l${sources}/changelog"
    "-P${root}" "-f${CPACK_TOPLEVEL_DIRECTORY}/deb-files"
    "-DArchitecture=${CPACK_CAR_REPORT_DEB_ARCHITECTURE}" "-DBuilt-Using=${built_using}")
set(md5sums "")
foreach(file IN LISTS files)
    file(MD5 "${root}/${file}" md5)
    string(APPEND md5sums "${md5}  ${file}\n")
endforeach()
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums" PERMISSIONS ${document_permissions})

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
run("${touch_program}" --no-dereference "--date=@${epoch}" "${root}" ${entries})
set(deb "${CPACK_PACKAGE_DIRECTORY}/${CPACK_CAR_REPORT_DEB_FILE}")
# One compressing thread, so that the bytes do not depend on the machine's
# number of processors.
run("${dpkg_deb_program}" --root-owner-group -Zxz --threads-max=1 --build "${root}" "${deb}")
file(SHA256 "${deb}" checksum)
file(WRITE "${deb}.sha256" "${checksum}  ${CPACK_CAR_REPORT_DEB_FILE}\n")
message(STATUS "Package: ${deb} generated.")
