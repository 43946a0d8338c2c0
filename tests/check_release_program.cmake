# Fails unless PROGRAM is built as car_report ships: static, without debug
# information, and hardened.
# usage: cmake -DREADELF=<readelf> -DPROGRAM=<file> -P check_release_program.cmake   (ELF)
#        cmake -DOBJDUMP=<objdump> -DPROGRAM=<file> -P check_release_program.cmake   (Windows PE)
# An ELF program must have no interpreter and no NEEDED entry, and be
# position-independent, with full RELRO (read-only relocations, bound at
# start), a stack that cannot execute, and a stack protector. A Windows
# program may import only DLLs of Windows itself: KERNEL32.dll, msvcrt.dll,
# and ADVAPI32.dll, whose random numbers seed the stack protector; and it must
# have the PE flags for a random base address, a high-entropy one, and data
# that cannot execute.
cmake_minimum_required(VERSION 3.25)
if(DEFINED OBJDUMP)
    set(command "${OBJDUMP}" --private-headers --section-headers "${PROGRAM}")
else()
    set(command "${READELF}" --wide --file-header --program-headers --section-headers --dynamic
                --dyn-syms "${PROGRAM}")
endif()
execute_process(COMMAND ${command} OUTPUT_VARIABLE headers ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    list(GET command 0 tool)
    message(FATAL_ERROR "${tool} could not read ${PROGRAM}: ${status}\n${errors}")
endif()

set(faults "")
# usage: expect(REGEX FAULT): FAULT unless the headers match REGEX.
function(expect regex fault)
    if(NOT headers MATCHES "${regex}")
        set(faults ${faults} "${fault}" PARENT_SCOPE)
    endif()
endfunction()

if(headers MATCHES "\n *\\[ *[0-9]+\\] \\.debug_")
    list(APPEND faults "carries debug information (.debug_ sections)")
endif()
if(DEFINED OBJDUMP)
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
    # A static program always holds the C library's own stack protector:
    # what counts is the name in the dynamic symbol table, which the build
    # puts there with its own, for scanners to find in the stripped program.
    expect(" __stack_chk_fail\n"
           "shows no stack protector (-fstack-protector-strong, __stack_chk_fail in .dynsym)")
endif()

if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "${PROGRAM} is not built as car_report ships:\n  - ${faults}")
endif()
message(STATUS "${PROGRAM} is static, without debug information, and hardened")
