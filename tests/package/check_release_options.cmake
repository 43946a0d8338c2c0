# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless every source of the release program was compiled with every
# release compile option (cmake/release_build.cmake) in effect, as the
# build's own compile commands (compile_commands.json) show: for each option,
# the last one of its kind on the command line must be that option, so an
# option dropped for one source, or undone after it (-fno-stack-protector,
# -U_FORTIFY_SOURCE, -D_FORTIFY_SOURCE=2, -fno-PIE), fails, naming the
# source. package.release-program proves that the options take effect; this
# shows that no object of the program went without them.
# usage: cmake -DCOMMANDS=<compile_commands.json> "-DSOURCES=<file;...>"
#              "-DOPTIONS=<option;...>" -P check_release_options.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS COMMANDS SOURCES OPTIONS)
    if(NOT ${variable})
        message(FATAL_ERROR "check_release_options.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT EXISTS "${COMMANDS}")
    message(FATAL_ERROR "There is no ${COMMANDS}: configure writes it where "
                        "CMAKE_EXPORT_COMPILE_COMMANDS is on, as the presets set it")
endif()

# usage: kind(RESULT OPTION): RESULT names what OPTION sets, the same for an
# option and those that undo or change it: -fno-X and -fX=... are of -fX's
# kind, every stack protector of one, -fpic and -fPIC of -fPIE's, -UX and
# -DX=... of -DX's. Empty for an option that sets nothing of the kind.
function(kind result option)
    set(name "")
    if(option MATCHES "^-[DU]([A-Za-z_][A-Za-z0-9_]*)")
        set(name "macro ${CMAKE_MATCH_1}")
    elseif(option MATCHES "^-([fm])(no-)?([^=]+)")
        set(name "${CMAKE_MATCH_3}")
        string(TOLOWER "${name}" name)
        string(REGEX REPLACE "^stack-protector(-strong|-all|-explicit)?$" "stack-protector" name
                             "${name}")
        string(REGEX REPLACE "^pic$" "pie" name "${name}")
        set(name "-${CMAKE_MATCH_1}${name}")
    endif()
    set(${result} "${name}" PARENT_SCOPE)
endfunction()

file(READ "${COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(faults "")
foreach(source IN LISTS SOURCES)
    set(command "")
    foreach(i RANGE ${last})
        string(JSON file GET "${commands}" ${i} file)
        if(file STREQUAL source)
            string(JSON command GET "${commands}" ${i} command)
            break()
        endif()
    endforeach()
    if(command STREQUAL "")
        list(APPEND faults "${source} has no compile command in ${COMMANDS}")
        continue()
    endif()
    separate_arguments(arguments UNIX_COMMAND "${command}")
    foreach(option IN LISTS OPTIONS)
        kind(wanted "${option}")
        set(in_effect "")
        foreach(argument IN LISTS arguments)
            kind(argument_kind "${argument}")
            if(argument_kind STREQUAL wanted)
                set(in_effect "${argument}")
            endif()
        endforeach()
        if(NOT in_effect STREQUAL option)
            if(in_effect STREQUAL "")
                set(in_effect "nothing of its kind")
            endif()
            list(APPEND faults "${source} is compiled without ${option}: ${in_effect} is in effect")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "Not every object of the release program has the release options:\n"
                        "  - ${faults}")
endif()
list(LENGTH SOURCES source_count)
message(STATUS "Each of the ${source_count} sources of the program is compiled with: ${OPTIONS}")
