# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless the workflows run every test of their builds, each once, and
# every preset is run by a workflow. Reads PRESETS and the files it includes:
#   - each workflow preset but run, README's first command, which builds and
#     prints the report, has one test step, whose test preset selects no
#     subset (no filter, its own or inherited) and refuses to find no test
#     (execution.noTestsAction "error"); which kinds of test a build has is
#     the build's to say, and tests.kinds holds it to them;
#   - every configure, build, test and package preset that is not hidden is
#     a step of some workflow;
#   - every file of presets/ is reached from PRESETS through the include
#     lists, so no target's workflows go missing unnoticed;
#   - every configure preset that a workflow builds makes warnings errors
#     (CMAKE_COMPILE_WARNING_AS_ERROR ON, its own or inherited), but the one
#     of the run workflow, README's first command, which a user builds first
#     with whatever compiler they have.
# Without this, a workflow whose test step was lost, or that ran a subset,
# would pass, having run only some of its tests, and a target whose presets
# no workflow runs would go untested, as CI runs the workflows.
# usage: cmake -DPRESETS=<CMakePresets.json> -P check_workflows.cmake
cmake_minimum_required(VERSION 3.25)
set(faults "")
set(types configure build test package workflow)

# Every preset of every file, as <type>_<name> = its JSON object; the names
# of each type in <type>_names, in the order of the files.
set(files "")
set(pending "${PRESETS}")
while(pending)
    list(POP_FRONT pending file)
    file(REAL_PATH "${file}" file)
    if(file IN_LIST files)
        continue()
    endif()
    list(APPEND files "${file}")
    file(READ "${file}" presets)
    get_filename_component(folder "${file}" DIRECTORY)
    string(JSON count ERROR_VARIABLE missing LENGTH "${presets}" include)
    if(NOT missing AND count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON included GET "${presets}" include ${i})
            list(APPEND pending "${folder}/${included}")
        endforeach()
    endif()
    foreach(type IN LISTS types)
        string(JSON count ERROR_VARIABLE missing LENGTH "${presets}" ${type}Presets)
        if(missing OR count EQUAL 0)
            continue()
        endif()
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON name GET "${presets}" ${type}Presets ${i} name)
            string(JSON ${type}_${name} GET "${presets}" ${type}Presets ${i})
            list(APPEND ${type}_names "${name}")
        endforeach()
    endforeach()
endwhile()

# usage: inherited(RESULT NAME FIELD...): RESULT is the field of the test
# preset NAME, its own or that of the first preset it inherits that sets it;
# empty where none does. With preset_type set to another type, of a preset
# of that type.
set(preset_type test)
function(inherited result name)
    string(JSON value ERROR_VARIABLE missing GET "${${preset_type}_${name}}" ${ARGN})
    if(NOT missing)
        set(${result} "${value}" PARENT_SCOPE)
        return()
    endif()
    string(JSON parents ERROR_VARIABLE missing GET "${${preset_type}_${name}}" inherits)
    if(NOT missing)
        # inherits is a name or a list of names; the first that sets it wins.
        string(JSON type TYPE "${${preset_type}_${name}}" inherits)
        if(type STREQUAL "STRING")
            set(parents "[\"${parents}\"]")
        endif()
        string(JSON count LENGTH "${parents}")
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON parent GET "${parents}" ${i})
            inherited(value "${parent}" ${ARGN})
            if(NOT value STREQUAL "")
                set(${result} "${value}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endif()
    set(${result} "" PARENT_SCOPE)
endfunction()

# Every step, as <type>:<preset name>; the configure presets that a workflow
# builds, and the run workflow's.
set(steps "")
set(built "")
set(user_first "")
foreach(workflow IN LISTS workflow_names)
    string(JSON step_count LENGTH "${workflow_${workflow}}" steps)
    math(EXPR last_step "${step_count} - 1")
    set(test_steps "")
    foreach(j RANGE ${last_step})
        string(JSON type GET "${workflow_${workflow}}" steps ${j} type)
        string(JSON step GET "${workflow_${workflow}}" steps ${j} name)
        list(APPEND steps "${type}:${step}")
        if(type STREQUAL "test")
            list(APPEND test_steps "${step}")
        elseif(type STREQUAL "build")
            string(JSON configure GET "${build_${step}}" configurePreset)
            list(APPEND built "${configure}")
        elseif(type STREQUAL "configure" AND workflow STREQUAL "run")
            list(APPEND user_first "${step}")
        endif()
    endforeach()
    if(workflow STREQUAL "run")
        continue()
    endif()
    list(LENGTH test_steps count)
    if(NOT count EQUAL 1)
        list(APPEND faults "the workflow ${workflow} has ${count} test steps, not one that runs \
every test of its build")
    endif()
    foreach(step IN LISTS test_steps)
        inherited(action "${step}" execution noTestsAction)
        if(NOT action STREQUAL "error")
            list(APPEND faults "the test preset ${step} of the workflow ${workflow} passes when it \
finds no test (set execution.noTestsAction to error)")
        endif()
        inherited(filter "${step}" filter)
        if(NOT filter STREQUAL "")
            list(APPEND faults "the test preset ${step} of the workflow ${workflow} runs a subset \
of its build's tests (filter ${filter}): a build registers only the tests it runs")
        endif()
    endforeach()
endforeach()

foreach(type IN ITEMS configure build test package)
    foreach(name IN LISTS ${type}_names)
        string(JSON hidden ERROR_VARIABLE missing GET "${${type}_${name}}" hidden)
        if((missing OR NOT hidden) AND NOT "${type}:${name}" IN_LIST steps)
            list(APPEND faults "the ${type} preset ${name} is a step of no workflow, so nothing \
runs it: add it to a workflow, or remove it")
        endif()
    endforeach()
endforeach()

# Each presets file is reached through the include lists.
get_filename_component(top "${PRESETS}" DIRECTORY)
file(GLOB preset_files "${top}/presets/*.json")
foreach(file IN LISTS preset_files)
    file(REAL_PATH "${file}" real)
    if(NOT real IN_LIST files)
        file(RELATIVE_PATH relative "${top}" "${file}")
        list(APPEND faults "${relative} is included by no presets file, so its presets and \
workflows do not exist: add it to the include list of CMakePresets.json")
    endif()
endforeach()

# Warnings are errors in every configure preset that a workflow builds, but
# the run workflow's.
list(REMOVE_DUPLICATES built)
set(preset_type configure)
foreach(name IN LISTS built)
    if(name IN_LIST user_first)
        continue()
    endif()
    inherited(value "${name}" cacheVariables CMAKE_COMPILE_WARNING_AS_ERROR)
    if(value MATCHES "^{")
        string(JSON value GET "${value}" value)
    endif()
    if(NOT value MATCHES "^(ON|TRUE|YES|1)$")
        list(APPEND faults "the configure preset ${name}, which a workflow builds, does not make \
warnings errors (CMAKE_COMPILE_WARNING_AS_ERROR is '${value}', in it or a preset it inherits)")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  - " faults)
    list(JOIN files ", " file_names)
    message(FATAL_ERROR "${file_names}:\n  - ${faults}")
endif()
message(STATUS "Every workflow but run runs each test of its build once, in one test step that "
               "fails when it finds none; every preset is a step of a workflow, every presets "
               "file is included, and every build but run's makes warnings errors")
