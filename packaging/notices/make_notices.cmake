# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Writes the notices of what the linker took into a static program from
# outside our own build, learnt from the linker's map, never from a list:
#   - each library it took members from, and each object file it loaded (the
#     start files), with the Debian package of the build machine that holds
#     it, the package's version and its source; where that package is a cross
#     package built from another's code (its own Built-Using names the C
#     library's source, glibc), that source as well;
#   - for each package under the LGPL (the C library), where Debian keeps the
#     exact source of its code, the command that fetches it, and how to
#     relink the program with a changed library (lgpl.in);
#   - each package's copyright file, whole (a file shared by several once);
#   - in NOTICES, the text of every licence that those copyright files point
#     to in /usr/share/common-licenses; in DEBIAN_NOTICES, the same notices
#     with a pointer to each instead, as Debian's convention is.
# The prose is THIRD-PARTY-NOTICES.in's. A file of the link that no package
# owns, a package without its copyright file, or a licence it points to that
# is missing stops the build, naming it. Also writes BUILT_USING, the Debian
# field that names the source of the C library linked in (the package that
# holds the link's libc.a, and the source of its code), empty where there is
# none (MinGW-w64's C runtime is not libc.a).
#
# usage: cmake -DDPKG_QUERY=<dpkg-query> -DMAP=<linker map> -DBUILD_DIR=<build>
#              -DSOURCE_DIR=<sources> -DPROGRAM=<name> -DRELEASE=<as "car_report 1.0.0 for Linux-x86_64">
#              -DSOURCE_ARCHIVE=<file name> -DNOTICES=<file> -DDEBIAN_NOTICES=<file>
#              -DBUILT_USING=<file> -P make_notices.cmake
# Needs dpkg-query (Debian package dpkg), which configure found, and awk.
cmake_minimum_required(VERSION 3.25)
# Each list and text below is built up from nothing: a script's variables
# start undefined, which CMake reads as empty.
set(licence_dir /usr/share/common-licenses)

function(fail text)
    message(FATAL_ERROR "The notices of ${PROGRAM} cannot be made: ${text}")
endfunction()

# usage: query(RESULT ARGS...): RESULT is the list of lines dpkg-query prints,
# for what it knows of what it is asked.
function(query result)
    execute_process(COMMAND "${DPKG_QUERY}" ${ARGN} OUTPUT_VARIABLE output ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" output "${output}")
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

# Each file of the link, once for each member taken from it: an archive's
# member is "<archive>(<member>)" at the start of a line of the map, an
# object file it loaded "LOAD <file>". Relative paths, and paths in our own
# folders, are ours.
execute_process(COMMAND awk [[/^\/[^ (]+\.a\(/ { split($1, part, /[()]/); print part[1] "\t" part[2] }
                              /^LOAD \/[^ ]+\.o$/ { print $2 }]] "${MAP}"
                COMMAND sort -u COMMAND cut -f 1 OUTPUT_VARIABLE taken OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" taken "${taken}")
foreach(file IN LISTS taken)
    cmake_path(NORMAL_PATH file)
    cmake_path(IS_PREFIX BUILD_DIR "${file}" NORMALIZE in_build)
    cmake_path(IS_PREFIX SOURCE_DIR "${file}" NORMALIZE in_sources)
    if(NOT in_build AND NOT in_sources)
        list(APPEND files "${file}")
    endif()
endforeach()
set(members ${files})
list(REMOVE_DUPLICATES files)
list(SORT files)
if(NOT files)
    fail("${MAP} names no file from outside this build; is it a map of a static link?")
endif()

# Each file's package, by its path as the linker named it or as its links
# lead; the C library's source package, as dpkg names that of libc6-dev.
query(c_library_source --show "--showformat=\${source:Package}\n" libc6-dev)
list(REMOVE_DUPLICATES c_library_source)
foreach(file IN LISTS files)
    file(REAL_PATH "${file}" real)
    query(owners --search "${file}" "${real}")
    if(NOT owners MATCHES "^([^,:]+(:[a-z0-9]+)?)[,:]")
        fail("no Debian package holds ${file}, which the linker took into it")
    endif()
    query(facts --show "--showformat=\${Package}\n\${Version}\n\${source:Package}\n\
\${source:Version}\n\${Built-Using}\n" "${CMAKE_MATCH_1}")
    list(POP_FRONT facts package version source source_version package_built_using)
    set(code "${source} ${source_version}")
    set(built_from "")
    if(c_library_source AND package_built_using MATCHES "(^|, *)(${c_library_source}) \\(= ([^)]+)\\)")
        set(code "${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
        set(built_from ",\n      its code built from the source package ${code}")
    endif()
    set(what "an object file")
    if(file MATCHES "\\.a$")
        # members holds a library once for each member taken from it.
        set(others ${members})
        list(REMOVE_ITEM others "${file}")
        list(LENGTH members all)
        list(LENGTH others rest)
        math(EXPR count "${all} - ${rest}")
        set(what "${count} of this library's members")
    endif()
    string(APPEND listing "  ${file}\n      ${what}, from the package ${package} ${version} "
                          "(source package ${source} ${source_version})${built_from}\n")
    list(APPEND packages "${package}")
    set(code_of_${package} "${code}")
    if(file MATCHES "/libc\\.a$")
        string(REPLACE " " " (= " built_using "${source} ${source_version})")
        if(built_from)
            string(REPLACE " " " (= " code_entry "${code})")
            string(APPEND built_using ", ${code_entry}")
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES packages)

# Each package's copyright file, once where packages share one, and the
# licences it points to; the source of the code of each under the LGPL.
foreach(package IN LISTS packages)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
        fail("the package ${package} has no copyright file ${copyright}")
    endif()
    file(REAL_PATH "${copyright}" real)
    list(APPEND copyright_files "${real}")
    list(APPEND owners_of_${real} "${package}")
endforeach()
list(REMOVE_DUPLICATES copyright_files)
foreach(copyright IN LISTS copyright_files)
    file(READ "${copyright}" text)
    list(JOIN owners_of_${copyright} ", " owners)
    string(APPEND copyrights "\n\n==== ${copyright}: the copyright file of ${owners} ====\n\n${text}")
    # A licence's name may hold dots between digits (LGPL-2.1); a dot after
    # it ends a sentence.
    string(REGEX MATCHALL "${licence_dir}/[A-Za-z0-9+_-]+(\\.[0-9]+)*" named "${text}")
    list(APPEND licences ${named})
    if(named MATCHES "/LGPL")
        foreach(owner IN LISTS owners_of_${copyright})
            list(APPEND lgpl_sources "${code_of_${owner}}")
        endforeach()
    endif()
endforeach()
list(REMOVE_DUPLICATES licences)
list(SORT licences)
list(REMOVE_DUPLICATES lgpl_sources)

# Where Debian keeps the exact source of the LGPL's code, and how to fetch it
# with apt from the release that built the program.
if(lgpl_sources)
    file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=.")
    string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" codename "${codename}")
    if(NOT codename)
        set(codename "<release>")
    endif()
    foreach(code IN LISTS lgpl_sources)
        string(REPLACE " " "/" path "${code}")
        string(REPLACE " " "=" pinned "${code}")
        string(APPEND snapshots "    https://snapshot.debian.org/package/${path}/\n")
        string(APPEND fetch "    apt-get source ${pinned}\n")
    endforeach()
    file(READ "${CMAKE_CURRENT_LIST_DIR}/lgpl.in" lgpl)
    string(CONFIGURE "${lgpl}" lgpl @ONLY)
endif()

# The archives' notices hold each licence's text; the Debian package's are
# the same with a pointer to each instead, as every Debian system has them.
set(licence_pointers "\n\n==== The licences, in ${licence_dir} ====\n\n")
foreach(licence IN LISTS licences)
    if(NOT EXISTS "${licence}")
        fail("a copyright file points to ${licence}, which is missing")
    endif()
    file(READ "${licence}" text)
    file(REAL_PATH "${licence}" real)
    set(same "")
    if(NOT real STREQUAL licence)
        set(same ", the same text as ${real}")
    endif()
    string(APPEND licence_texts "\n\n==== ${licence}${same} ====\n\n${text}")
    string(APPEND licence_pointers "  ${licence}${same}\n")
endforeach()
file(READ "${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY-NOTICES.in" body)
string(CONFIGURE "${body}" body @ONLY)
string(REGEX REPLACE "\n$" "" body "${body}")
file(WRITE "${NOTICES}" "${body}${licence_texts}")
file(WRITE "${DEBIAN_NOTICES}" "${body}${licence_pointers}")
file(WRITE "${BUILT_USING}" "${built_using}")
