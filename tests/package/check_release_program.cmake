# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless PROGRAM is built as car_report ships: static, without debug
# information, and hardened, as are OBJECTS, the objects of our own code it is
# built from, with the options that CANARY proves in effect.
# README.md promises: "static and position-independent, with a stack that cannot execute and a stack protector, and on Linux full RELRO and fortified calls of the C library"
# usage: cmake -DREADELF=<readelf> -DPROGRAM=<file> "-DOBJECTS=<file;...>" -DCANARY=<object>
#              -P check_release_program.cmake   (ELF)
#        cmake -DOBJDUMP=<objdump> ... (Windows PE)
# An ELF program must have no interpreter and no NEEDED entry, and be
# position-independent, with full RELRO (read-only relocations, bound at
# start) and a stack that cannot execute. A Windows program may import only
# DLLs of Windows itself: KERNEL32.dll, msvcrt.dll, and ADVAPI32.dll, whose
# random numbers seed the stack protector; and it must have the PE flags for
# a random base address, a high-entropy one, and data that cannot execute.
# The stack protector and, on Linux, fortified calls show only in objects: a
# stripped static program keeps no symbol of them, and the static C library
# holds their functions whether our code calls them or not. Whether our
# objects call them depends on what our code does, so CANARY, an object
# built with the same settings as ours (tests/package/hardening_canary.cpp),
# whose code must call them when the options are in effect, shows that they
# are: it must call __stack_chk_fail and, on Linux, __memcpy_chk. On 64-bit
# ARM, every object of ours must also carry the BTI and PAC property of
# branch protection.
cmake_minimum_required(VERSION 3.25)
if(NOT READELF AND NOT OBJDUMP)
    message(FATAL_ERROR "No READELF or OBJDUMP given: the build found no readelf or objdump "
                        "(Debian package binutils, or the target's)")
endif()
if(NOT OBJECTS OR NOT CANARY)
    message(FATAL_ERROR "No OBJECTS or CANARY given: the objects of our own code that ${PROGRAM} "
                        "is built from, and the object that proves their options")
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

foreach(object IN LISTS OBJECTS CANARY)
    if(OBJDUMP)
        read_headers("${object}" symbols --syms)
        # An undefined symbol is in section 0.
        set(protector "\\(sec +0\\)[^\n]* __stack_chk_fail\n")
    else()
        read_headers("${object}" symbols --syms --notes)
        # 32-bit x86 position-independent code calls a local wrapper.
        set(protector " UND __stack_chk_fail(_local)?\n")
    endif()
    if(machine MATCHES "AArch64" AND NOT symbols MATCHES "AArch64 feature: BTI, PAC")
        list(APPEND faults "${object} has no branch protection (no BTI and PAC property)")
    endif()
endforeach()
# The symbols of the canary, read last.
if(NOT symbols MATCHES "${protector}")
    list(APPEND faults "has no stack protector (-fstack-protector-strong): ${CANARY}, built as \
our objects are, calls no __stack_chk_fail")
endif()
if(READELF AND NOT symbols MATCHES " UND __memcpy_chk\n")
    list(APPEND faults "is not fortified (-D_FORTIFY_SOURCE): ${CANARY}, built as our objects \
are, calls no __memcpy_chk")
endif()

if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "${PROGRAM} is not built as car_report ships:\n  - ${faults}")
endif()
list(LENGTH OBJECTS object_count)
message(STATUS "${PROGRAM} is static, without debug information, and hardened, as are the "
               "${object_count} objects of our own code it is built from")
