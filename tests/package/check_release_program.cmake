# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless PROGRAM is built as car_report ships: static, without debug
# information, and hardened, as are OBJECTS, the objects of our own code it is
# built from.
# README.md promises: "static and position-independent, with a stack that cannot execute and a stack protector, and on Linux full RELRO and fortified calls of the C library"
# usage: cmake -DREADELF=<readelf> -DPROGRAM=<file> "-DOBJECTS=<file;...>" -P check_release_program.cmake   (ELF)
#        cmake -DOBJDUMP=<objdump> -DPROGRAM=<file> "-DOBJECTS=<file;...>" -P check_release_program.cmake   (Windows PE)
# An ELF program must have no interpreter and no NEEDED entry, and be
# position-independent, with full RELRO (read-only relocations, bound at
# start) and a stack that cannot execute. A Windows program may import only
# DLLs of Windows itself: KERNEL32.dll, msvcrt.dll, and ADVAPI32.dll, whose
# random numbers seed the stack protector; and it must have the PE flags for
# a random base address, a high-entropy one, and data that cannot execute.
# Every object must call the stack protector's __stack_chk_fail: each of ours
# has a function that needs it, and the static C library holds the function
# whether our code calls it or not, so only the objects tell. On Linux, some
# object must call a checked function of the C library (__memcpy_chk and its
# kin), which _FORTIFY_SOURCE puts in place of a call whose bound the
# compiler cannot prove: our code makes such a call, and a stripped static
# program keeps no symbol that would show it. On 64-bit ARM, every object
# must also carry the BTI and PAC property of branch protection.
cmake_minimum_required(VERSION 3.25)
if(NOT READELF AND NOT OBJDUMP)
    message(FATAL_ERROR "No READELF or OBJDUMP given: the build found no readelf or objdump "
                        "(Debian package binutils, or the target's)")
endif()
if(NOT OBJECTS)
    message(FATAL_ERROR "No OBJECTS given: the objects of our own code that ${PROGRAM} is built from")
endif()

# usage: read_headers(FILE RESULT option...): RESULT is what the tool (objdump
# or readelf) prints of FILE with these options; stops if it cannot read it.
function(read_headers file result)
    if(OBJDUMP)
        set(command "${OBJDUMP}" ${ARGN} "${file}")
    else()
        set(command "${READELF}" --wide ${ARGN} "${file}")
    endif()
    execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(GET command 0 tool)
        message(FATAL_ERROR "${tool} could not read ${file}: ${status}\n${errors}")
    endif()
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

if(OBJDUMP)
    read_headers("${PROGRAM}" headers --private-headers --section-headers)
else()
    read_headers("${PROGRAM}" headers --file-header --program-headers --section-headers --dynamic)
endif()

set(faults "")
set(machine "")
# usage: expect(REGEX FAULT): FAULT unless the headers match REGEX.
function(expect regex fault)
    if(NOT headers MATCHES "${regex}")
        set(faults ${faults} "${fault}" PARENT_SCOPE)
    endif()
endfunction()

if(headers MATCHES "\n *\\[ *[0-9]+\\] \\.debug_")
    list(APPEND faults "carries debug information (.debug_ sections)")
endif()
if(OBJDUMP)
    string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "objdump lists no DLL that ${PROGRAM} imports; is it a PE file?")
    endif()
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" dll "${import}")
        string(TOLOWER "${dll}" dll_lower)
        if(NOT dll_lower MATCHES "^(kernel32|msvcrt|advapi32)\\.dll$")
            list(APPEND faults "is linked dynamically: imports ${dll}")
        endif()
    endforeach()
    string(REGEX MATCH "DllCharacteristics[^\n]*(\n\t\t+[A-Z_]+)*" flags "${headers}")
    foreach(flag IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
        if(NOT flags MATCHES "\t${flag}(\n|$)")
            list(APPEND faults "lacks the PE flag ${flag}")
        endif()
    endforeach()
else()
    if(NOT headers MATCHES "ELF Header:")
        message(FATAL_ERROR "readelf shows no ELF header in ${PROGRAM}")
    endif()
    if(headers MATCHES "\n +INTERP ")
        list(APPEND faults "is linked dynamically: it names a program interpreter (INTERP)")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\) +Shared library: \\[[^\n]*\\]" needed "${headers}")
    foreach(library IN LISTS needed)
        string(REGEX REPLACE ".*\\[(.*)\\]$" "\\1" library "${library}")
        list(APPEND faults "is linked dynamically: it needs ${library}")
    endforeach()
    expect("Type: +DYN .*\\(FLAGS_1\\) +Flags:[^\n]* PIE"
           "is not position-independent (no static PIE: -static-pie)")
    expect("\n +GNU_RELRO " "has no read-only relocations (no RELRO: -z relro)")
    expect("\\(FLAGS\\) +BIND_NOW|\\(FLAGS_1\\) +Flags:[^\n]* NOW"
           "binds its symbols lazily (no full RELRO: -z now)")
    expect("\n +GNU_STACK +[^\n]* RW +0x" "has no stack that cannot execute (GNU_STACK)")
    string(REGEX MATCH "\n +Machine: +[^\n]*" machine "${headers}")
endif()

set(fortified OFF)
foreach(object IN LISTS OBJECTS)
    if(OBJDUMP)
        read_headers("${object}" symbols --syms)
        # An undefined symbol is in section 0.
        set(protector "\\(sec +0\\)[^\n]* __stack_chk_fail\n")
    else()
        read_headers("${object}" symbols --syms --notes)
        # 32-bit x86 position-independent code calls a local wrapper.
        set(protector " UND __stack_chk_fail(_local)?\n")
    endif()
    if(NOT symbols MATCHES "${protector}")
        list(APPEND faults "${object} has no stack protector (calls no __stack_chk_fail)")
    endif()
    if(machine MATCHES "AArch64" AND NOT symbols MATCHES "AArch64 feature: BTI, PAC")
        list(APPEND faults "${object} has no branch protection (no BTI and PAC property)")
    endif()
    if(symbols MATCHES " UND __[a-z0-9_]+_chk\n")
        set(fortified ON)
    endif()
endforeach()
if(READELF AND NOT fortified)
    list(JOIN OBJECTS ", " object_names)
    list(APPEND faults "is not fortified (-D_FORTIFY_SOURCE): no object of our own code calls a \
checked function of the C library (__*_chk): ${object_names}")
endif()

if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "${PROGRAM} is not built as car_report ships:\n  - ${faults}")
endif()
list(LENGTH OBJECTS object_count)
message(STATUS "${PROGRAM} is static, without debug information, and hardened, as are the "
               "${object_count} objects of our own code it is built from")
