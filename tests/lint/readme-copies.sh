#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# README.md, the user's page, holds to the sources: its first text block is
# the report byte for byte; what it says the release programs are is the
# promise that the package test package.release-program checks, word for
# word; and its Installing section names, each in a code span, every document
# that an install holds (DOCUMENTS, from car_report_documents in
# CMakeLists.txt).
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

readme=$source_dir/README.md
awk '/^```text$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" >"$work/readme_report"
# The page always shows LF line ends.
expect_bytes "README.md's report block" "$work/readme_report" "$source_dir/$report_source" \
    "$report_source"
((failures == 0)) || fail "README.md's report block is a copy of the report: change it to match $report_source"

check=tests/package/check_release_program.cmake
promise=$(sed -n 's/^# README\.md promises: "\(.*\)"$/\1/p' "$source_dir/$check")
[[ -n $promise ]] || framework_failure "$check states no promise ('# README.md promises: \"...\"')"
# README wraps its lines; read it as one line.
readme_text=$(tr '\n' ' ' <"$readme" | tr -s ' ')
[[ $readme_text == *"$promise"* ]] ||
    fail "README.md does not say what $check checks: '$promise'; change one to match the other"
[[ $readme_text == *package.release-program* ]] ||
    fail "README.md does not name package.release-program, the check of what it promises"

installing=$(awk '/^## / { inside = ($0 == "## Installing") } inside' "$readme")
read -ra documents <<<"${DOCUMENTS:?DOCUMENTS must name the installed documents}"
for document in "${documents[@]}"; do
    [[ $installing == *"\`${document##*/}\`"* ]] ||
        fail "README.md's Installing section does not name \`${document##*/}\`, which every" \
            "install holds (car_report_documents in CMakeLists.txt)"
done
finish
