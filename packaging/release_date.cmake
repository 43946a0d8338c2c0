# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# cpack reads this file first (CPACK_PROJECT_CONFIG_FILE): every date in what
# it makes is SOURCE_DATE_EPOCH, which the builder may set, else the release
# date at midnight UTC. Set here, it also reaches the tools cpack runs:
# MinGW-w64's strip writes it as the .exe's link time, and Debian's tools
# date the package's files with it. Needs GNU date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND date --utc --date "${CPACK_CAR_REPORT_RELEASE_DATE}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
