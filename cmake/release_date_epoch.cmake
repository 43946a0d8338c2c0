# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# release_date_epoch(DATE RESULT): sets RESULT to the seconds from 1970-01-01
# to DATE (YYYY-MM-DD) at midnight UTC, as SOURCE_DATE_EPOCH counts them.
function(release_date_epoch date result)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])$")
        message(FATAL_ERROR "The release date '${date}' is not of the form YYYY-MM-DD")
    endif()
    set(day ${CMAKE_MATCH_3})
    # Days counted in years that begin on 1 March, so that a leap day ends its
    # year: month 0 is March, month 11 February.
    if(CMAKE_MATCH_2 LESS_EQUAL 2)
        math(EXPR year "${CMAKE_MATCH_1} - 1")
        math(EXPR month "${CMAKE_MATCH_2} + 9")
    else()
        set(year ${CMAKE_MATCH_1})
        math(EXPR month "${CMAKE_MATCH_2} - 3")
    endif()
    # 719468 is the day 1970-01-01 in this count from the year 0.
    math(EXPR days "365 * ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR seconds "${days} * 86400")
    set(${result} ${seconds} PARENT_SCOPE)
endfunction()
