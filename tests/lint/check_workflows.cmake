# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Fails unless every workflow that exists to test runs tests, and fails when
# it finds none, and unless every preset is run by a workflow:
#   - each workflow preset but run, README's first command, which builds and
#     prints the report, has a test step, and every test preset refuses to
#     find no test (execution.noTestsAction "error", its own or inherited);
#   - every configure, build, test and package preset that is not hidden is
#     a step of some workflow.
# Without this, a workflow whose test step was lost would pass, having only
# built, and a target whose presets no workflow runs would go untested, as
# CI runs the workflows.
# usage: cmake -DPRESETS=<CMakePresets.json> -P check_workflows.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PRESETS}" presets)
set(faults "")

# usage: no_tests_action(NAME RESULT): RESULT is the noTestsAction that the
# test preset NAME sets, or the first preset it inherits that sets one.
function(no_tests_action name result)
    string(JSON count LENGTH "${presets}" testPresets)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON preset_name GET "${presets}" testPresets ${i} name)
        if(NOT preset_name STREQUAL name)
            continue()
        endif()
        string(JSON action ERROR_VARIABLE missing GET "${presets}" testPresets ${i} execution noTestsAction)
        if(NOT missing)
            set(${result} "${action}" PARENT_SCOPE)
            return()
        endif()
        string(JSON parents ERROR_VARIABLE missing GET "${presets}" testPresets ${i} inherits)
        if(missing)
            break()
        endif()
        # inherits is a name or a list of names; the first that sets it wins.
        string(JSON type TYPE "${presets}" testPresets ${i} inherits)
        if(type STREQUAL "STRING")
            set(parents "[\"${parents}\"]")
        endif()
        string(JSON parent_count LENGTH "${parents}")
        math(EXPR last_parent "${parent_count} - 1")
        foreach(j RANGE ${last_parent})
            string(JSON parent GET "${parents}" ${j})
            no_tests_action("${parent}" action)
            if(action)
                set(${result} "${action}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
        break()
    endforeach()
    set(${result} "" PARENT_SCOPE)
endfunction()

# Every step, as <type>:<preset name>.
set(steps "")
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON workflow GET "${presets}" workflowPresets ${i} name)
    string(JSON step_count LENGTH "${presets}" workflowPresets ${i} steps)
    math(EXPR last_step "${step_count} - 1")
    set(test_steps "")
    foreach(j RANGE ${last_step})
        string(JSON type GET "${presets}" workflowPresets ${i} steps ${j} type)
        string(JSON step GET "${presets}" workflowPresets ${i} steps ${j} name)
        list(APPEND steps "${type}:${step}")
        if(type STREQUAL "test")
            list(APPEND test_steps "${step}")
        endif()
    endforeach()
    if(workflow STREQUAL "run")
        continue()
    endif()
    if(NOT test_steps)
        list(APPEND faults "the workflow ${workflow} has no test step")
    endif()
    foreach(step IN LISTS test_steps)
        no_tests_action("${step}" action)
        if(NOT action STREQUAL "error")
            list(APPEND faults "the test preset ${step} of the workflow ${workflow} passes when it \
finds no test (set execution.noTestsAction to error)")
        endif()
    endforeach()
endforeach()

foreach(type IN ITEMS configure build test package)
    string(JSON count ERROR_VARIABLE missing LENGTH "${presets}" ${type}Presets)
    if(missing OR count EQUAL 0)
        continue()
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON hidden ERROR_VARIABLE missing GET "${presets}" ${type}Presets ${i} hidden)
        string(JSON name GET "${presets}" ${type}Presets ${i} name)
        if((missing OR NOT hidden) AND NOT "${type}:${name}" IN_LIST steps)
            list(APPEND faults "the ${type} preset ${name} is a step of no workflow, so nothing \
runs it: add it to a workflow, or remove it")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  - " faults)
    message(FATAL_ERROR "${PRESETS}:\n  - ${faults}")
endif()
message(STATUS "Every workflow but run has a test step that fails when it finds no test, "
               "and every preset is a step of a workflow")
