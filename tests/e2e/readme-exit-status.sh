#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# README.md's "Exit status" section shows the line the program writes when
# the report cannot go out, with and without a reason, as the program writes
# it. (Its copy of the report is checked by lint.readme-copies.)
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

# The section names the line, then an example of it with a reason, then the
# line without one: the first, second and third code spans after "Standard error".
section=$(awk '/^## / { inside = ($0 == "## Exit status"); next } inside' "$source_dir/README.md")
tick='`'
spans=$(sed -n '/Standard error/,$p' <<<"$section" | tr '\n' ' ' | tr -s ' ' |
    grep -oE "${tick}[^${tick}]+${tick}" | tr -d "$tick") ||
    fail "README.md's Exit status section shows no code span after 'Standard error'"
mapfile -t spans <<<"$spans"
read_error_line
shown=("$error_line_without_cause: <reason>" "$error_line" "$error_line_without_cause")
what=("the error line" "the example error line" "the error line without a reason")
for i in 0 1 2; do
    [[ ${spans[i]:-} == "${shown[i]}" ]] ||
        fail "README.md's Exit status section shows ${what[i]} as '${spans[i]:-}'; the program's is '${shown[i]}'"
done
finish
