#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The program reads no arguments and no environment: arguments given are
# ignored, and a locale that groups digits, a far time zone and an otherwise
# bare environment change nothing. Each run prints the report as it is.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

run_report "${run[@]}" --help -v "two words" ''

# A locale that is not installed falls back to "C" without a word, and the
# run would prove nothing of it: make sure this one really groups digits.
grouping_locale=de_DE.UTF-8
run_report env -i "LANG=$grouping_locale" "LC_ALL=$grouping_locale" TZ=Pacific/Kiritimati \
    "${run[@]}"
if [[ $(LC_ALL=$grouping_locale /usr/bin/printf "%'d" 1000000 2>/dev/null) == 1000000 ]]; then
    ((failures == 0)) || exit 1
    skip "locale $grouping_locale is not installed here (see locale -a), so no run had" \
        "digits to group; arguments and a bare environment changed nothing"
fi
finish
