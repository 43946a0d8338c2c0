# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Writes the notices of what the linker took into a static program from
# outside our own build, learnt from the linker's map file, never from a list:
#   - each library it took members from, and each object file it loaded (the
#     start files), with the Debian package of the build machine that holds
#     it, the package's version and its source;
#   - then each of those packages' copyright files, whole (a file shared by
#     several packages once);
#   - then, in NOTICES, the text of every licence that those copyright files
#     point to in /usr/share/common-licenses; in DEBIAN_NOTICES, for a Debian
#     package, a pointer to each instead, as Debian's convention is.
#   - for each package under the LGPL (the C library), where Debian keeps
#     the exact source of its code and the command that fetches it, and how
#     to relink the program with a changed library.
# The source of a file's code is its package's source package, and where
# that package is a cross package built from another's code (its own
# Built-Using names the C library's source, glibc), that one as well.
# A file of the link that no package owns, a package without its copyright
# file, or a licence it points to that is missing stops the build, naming it.
# Also writes BUILT_USING, the Debian field that names the source of the C
# library linked in (the package that holds the link's libc.a, and the
# source of its code), empty where there is none (MinGW-w64's C runtime is
# not libc.a).
#
# usage: cmake [-DDPKG_QUERY=<dpkg-query>] -DMAP=<linker map> -DBUILD_DIR=<build>
#              -DSOURCE_DIR=<sources> -DPROGRAM=<name>
#              -DRELEASE=<what ships, as "car_report 1.0.0 for Linux-x86_64">
#              -DSOURCE_ARCHIVE=<the source archive's file name>
#              -DNOTICES=<file> -DDEBIAN_NOTICES=<file> -DBUILT_USING=<file>
#              -P make_notices.cmake
# Needs dpkg-query (Debian package dpkg), which configure found.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS MAP BUILD_DIR SOURCE_DIR PROGRAM RELEASE SOURCE_ARCHIVE NOTICES DEBIAN_NOTICES
                          BUILT_USING)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "make_notices.cmake needs -D${variable}=...")
    endif()
endforeach()
find_program(DPKG_QUERY dpkg-query)
if(NOT DPKG_QUERY)
    message(FATAL_ERROR "The notices of the release program need dpkg-query (Debian package dpkg)")
endif()
if(NOT EXISTS "${MAP}")
    message(FATAL_ERROR "There is no linker map ${MAP}: the release link writes it (-Map)")
endif()
set(common_licenses /usr/share/common-licenses)

# usage: fail(MESSAGE...): stops, saying the notices cannot be made.
function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "The notices of ${PROGRAM} cannot be made: ${text}")
endfunction()

# usage: query(RESULT ARGS...): RESULT is what dpkg-query prints; empty if it fails.
function(query result)
    execute_process(COMMAND "${DPKG_QUERY}" ${ARGN} OUTPUT_VARIABLE output
                    RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        set(output "")
    endif()
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

# The files of the link: archive members, each "<archive>(<member>)" at the
# start of a line of the map's first part, and the object files it loaded,
# "LOAD <file>". Relative paths, and paths in our own folders, are ours.
file(STRINGS "${MAP}" lines REGEX "^(LOAD )?[^ ]")
set(files "")
foreach(line IN LISTS lines)
    if(line MATCHES "^(/[^ (]+\\.a)\\(([^)]+)\\)")
        set(file "${CMAKE_MATCH_1}")
        set(member "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^LOAD (/[^ ]+\\.o)$")
        set(file "${CMAKE_MATCH_1}")
        set(member "")
    else()
        continue()
    endif()
    cmake_path(NORMAL_PATH file)
    set(ours OFF)
    foreach(own IN ITEMS "${BUILD_DIR}" "${SOURCE_DIR}")
        cmake_path(IS_PREFIX own "${file}" NORMALIZE ours)
        if(ours)
            break()
        endif()
    endforeach()
    if(ours)
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${file}" key)
    if(NOT file IN_LIST files)
        list(APPEND files "${file}")
        set(members_${key} "")
    endif()
    if(member AND NOT member IN_LIST members_${key})
        list(APPEND members_${key} "${member}")
    endif()
endforeach()
if(NOT files)
    fail("${MAP} names no file from outside this build; is it a map of a static link?")
endif()
list(SORT files)

# The C library's source package, as dpkg names it: that of the build
# machine's own development files of it (libc6-dev, from glibc).
query(c_library_source --show "--showformat=\${source:Package}" libc6-dev)

# Each file's package, as dpkg knows it: by its path as the linker named it,
# or by the path its links lead to.
set(packages "")
set(listing "")
set(built_using "")
foreach(file IN LISTS files)
    file(REAL_PATH "${file}" real)
    set(package "")
    foreach(path IN ITEMS "${file}" "${real}")
        query(owners --search "${path}")
        if(owners MATCHES "^([^,:]+)(:[a-z0-9]+)?[,:]")
            set(package "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
            break()
        endif()
    endforeach()
    if(NOT package)
        fail("no Debian package holds ${file}, which the linker took into it")
    endif()
    query(facts --show "--showformat=\${Package}\n\${Version}\n\${source:Package}\n\${source:Version}"
          "${package}")
    string(REPLACE "\n" ";" facts "${facts}")
    list(LENGTH facts count)
    if(NOT count EQUAL 4)
        fail("dpkg-query cannot say the version and source of ${package}, which holds ${file}")
    endif()
    list(GET facts 0 name)
    list(GET facts 1 version)
    list(GET facts 2 source)
    list(GET facts 3 source_version)
    # The source of the package's code: its own, or for a cross package, the
    # one its Built-Using names.
    query(package_built_using --show "--showformat=\${Built-Using}" "${package}")
    set(code_source "${source}")
    set(code_version "${source_version}")
    set(built_from "")
    if(c_library_source AND package_built_using MATCHES
                            "(^|, *)(${c_library_source}) \\(= ([^)]+)\\)")
        set(code_source "${CMAKE_MATCH_2}")
        set(code_version "${CMAKE_MATCH_3}")
        set(built_from ",\n      its code built from the source package ${code_source} ${code_version}")
    endif()
    string(MAKE_C_IDENTIFIER "${file}" key)
    list(LENGTH members_${key} member_count)
    get_filename_component(file_name "${file}" NAME)
    if(member_count EQUAL 0)
        set(what "an object file")
    elseif(member_count EQUAL 1)
        set(what "1 member of this library")
    else()
        set(what "${member_count} members of this library")
    endif()
    string(APPEND listing "  ${file}\n      ${what}, from the package ${name} ${version} "
                          "(source package ${source} ${source_version})${built_from}\n")
    if(NOT name IN_LIST packages)
        list(APPEND packages "${name}")
        # Where the exact source of the package's code is, as apt-get
        # source names it.
        set(code_source_of_${name} "${code_source}=${code_version}")
    endif()
    if(file_name STREQUAL "libc.a")
        set(built_using "${source} (= ${source_version})")
        if(built_from)
            string(APPEND built_using ", ${code_source} (= ${code_version})")
        endif()
    endif()
endforeach()

# Each package's copyright file, once where packages share one, and the
# licences they point to.
set(copyrights "")
foreach(package IN LISTS packages)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
        fail("the package ${package} has no copyright file ${copyright}")
    endif()
    file(REAL_PATH "${copyright}" real)
    string(MAKE_C_IDENTIFIER "${real}" key)
    if(NOT real IN_LIST copyrights)
        list(APPEND copyrights "${real}")
        set(owners_${key} "")
    endif()
    list(APPEND owners_${key} "${package}")
endforeach()
set(licenses "")
set(lgpl_sources "")
set(copyright_text "")
foreach(copyright IN LISTS copyrights)
    string(MAKE_C_IDENTIFIER "${copyright}" key)
    list(JOIN owners_${key} ", " owners)
    file(READ "${copyright}" text)
    string(APPEND copyright_text "\n\n==== ${copyright}: the copyright file of ${owners} ====\n\n"
                                 "${text}")
    # A licence's name may hold dots between digits (LGPL-2.1); a dot after
    # it ends a sentence.
    string(REGEX MATCHALL "${common_licenses}/[A-Za-z0-9+_-]+(\\.[0-9]+)*" named "${text}")
    if(named MATCHES "${common_licenses}/LGPL")
        foreach(owner IN LISTS owners_${key})
            list(APPEND lgpl_sources "${code_source_of_${owner}}")
        endforeach()
    endif()
    foreach(license IN LISTS named)
        if(NOT EXISTS "${license}")
            fail("${copyright} points to ${license}, which is missing")
        endif()
        if(NOT license IN_LIST licenses)
            list(APPEND licenses "${license}")
        endif()
    endforeach()
endforeach()
list(SORT licenses)

# For each library under the LGPL, where Debian keeps the exact source of its
# code, and how to relink the program with a changed one (section 6).
set(lgpl_text "")
list(REMOVE_DUPLICATES lgpl_sources)
if(lgpl_sources)
    set(codename "")
    if(EXISTS /etc/os-release)
        file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
        string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" codename "${codename}")
    endif()
    if(NOT codename)
        set(codename "<release>")
    endif()
    set(fetch "")
    set(snapshots "")
    foreach(pinned IN LISTS lgpl_sources)
        string(REPLACE "=" "/" path "${pinned}")
        string(APPEND fetch "    apt-get source ${pinned}\n")
        string(APPEND snapshots "    https://snapshot.debian.org/package/${path}/\n")
    endforeach()
    set(lgpl_text "
Some of that code comes under the GNU LGPL, whose section 6 asks that the
exact source of the library linked in stay available. Debian keeps it: the
source packages and versions below, in Debian's archive
(https://deb.debian.org/debian) while a release carries that version, and
for good in Debian's snapshot archive:
${snapshots}
To fetch one on Debian, give apt a deb-src line for the release that built
this program (${codename}): as root, add to /etc/apt/sources.list
    deb-src http://deb.debian.org/debian ${codename} main
    deb-src http://deb.debian.org/debian-security ${codename}-security main
(for a version the archive no longer carries, the snapshot archive's line
for a date when it did), and run apt-get update. Then, as any user:
${fetch}
To relink ${PROGRAM} with a changed library, as any user and from any
folder, unpack the source archive, put the changed library, under its name
in the list above (as libc.a), in a folder of your own, and in the unpacked
folder run the release preset (for another system or processor, with the
toolchain settings of its package preset, in presets/):
    cmake --preset release -DCAR_REPORT_PROGRAM_LINK_OPTIONS=-L<folder>
    cmake --build --preset release --target car_report
The linker takes each library it finds in <folder> before the system's, for
the program alone, which is then app/${PROGRAM} in build/release. (The
preset also sets up the tests, which need GoogleTest, libgtest-dev.)
")
endif()

set(header "Notices of what ${RELEASE} holds besides car_report's own code

car_report's own code is under the MIT licence, in LICENSE. Its program,
${PROGRAM}, is linked statically, so it also holds code of the C and C++
runtime libraries it was linked with. The linker took it from these files,
each from a Debian package of the machine that built it:

${listing}
The complete source of ${PROGRAM} is ${SOURCE_ARCHIVE},
published with its checksum beside the release archives and Debian packages.
${lgpl_text}
Each package's copyright file follows, whole, and then ")

set(license_text "")
set(license_pointers "")
foreach(license IN LISTS licenses)
    file(READ "${license}" text)
    file(REAL_PATH "${license}" real)
    set(same "")
    if(NOT real STREQUAL license)
        set(same ", the same text as ${real}")
    endif()
    string(APPEND license_text "\n\n==== ${license}${same} ====\n\n${text}")
    string(APPEND license_pointers "  ${license}${same}\n")
endforeach()
file(WRITE "${NOTICES}" "${header}the text of each
licence that they point to in ${common_licenses}.
${copyright_text}${license_text}")
file(WRITE "${DEBIAN_NOTICES}" "${header}the list
of the licences that they point to in ${common_licenses}, where every
Debian system has them.
${copyright_text}

==== The licences, in ${common_licenses} ====

${license_pointers}")
file(WRITE "${BUILT_USING}" "${built_using}")
