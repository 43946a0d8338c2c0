#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# mandoc finds nothing to say about the manual page, at its style level, and
# lexgrog reads its NAME line, as whatis and apropos do.
# usage: manual-page-format.sh PAGE   (the page configure made from app/car_report.1.in)
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
page=${1:?usage: manual-page-format.sh PAGE}

command -v mandoc >/dev/null || skip "mandoc is missing (Debian package mandoc)"
command -v lexgrog >/dev/null || skip "lexgrog is missing (Debian package man-db)"
[[ -f $page ]] || framework_failure "there is no page $page: configure makes it"
if ! mandoc -T lint -W all "$page" >"$work/lint" 2>&1 || [[ -s $work/lint ]]; then
    cat "$work/lint" >&2
    fail "mandoc finds fault with the page made from $man_page_source"
fi
whatis=$(lexgrog "$page") || fail "lexgrog cannot read the NAME line of $man_page_source"
[[ $whatis == *': "car_report - '* ]] ||
    fail "whatis would not find car_report under its own name in $man_page_source: $whatis"
finish
