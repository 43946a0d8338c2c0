#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The manual page holds to the program: each example prints what the page
# shows, the exit statuses it lists are the program's, and its diagnostic is
# the program's error line. MAN_PAGE (the build's page, made from
# app/car_report.1.in) comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

if [[ $target_os == windows ]]; then
    skip "the page's examples are commands for a Unix shell"
fi
page=${MAN_PAGE:?MAN_PAGE must name the manual page of the build}

# Prints the lines of section $1 of the page, without its heading.
page_section() {
    awk -v heading=".SH $1" '/^\.SH / { inside = ($0 == heading); next } inside' "$page"
}

# Prints the example blocks (.EX to .EE) of the page as plain text: \- is a
# minus, \& nothing, \e a backslash.
page_examples() {
    awk '/^\.EX$/ { inside = 1; next } /^\.EE$/ { inside = 0; next } inside' "$page" |
        sed -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\e/\\/g'
}

# Each example is a line "$ command", then what it prints, up to the next
# command or the end of its block. They run with this build's program,
# through the emulator in a cross build.
mkdir "$work/bin"
{
    echo '#!/usr/bin/env bash'
    printf 'exec'
    printf ' %q' "${run[@]}"
    echo ' "$@"'
} >"$work/bin/car_report"
chmod +x "$work/bin/car_report"
page_examples >"$work/examples" || framework_failure "cannot read the examples of $page"
examples=0
while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
        examples=$((examples + 1))
        printf '%s\n' "${line#\$ }" >"$work/command.$examples"
        : >"$work/expected.$examples"
    elif ((examples == 0)); then
        fail "$man_page_source shows output before any command: $line"
    else
        printf '%s\n' "$line" >>"$work/expected.$examples"
    fi
done <"$work/examples"
((examples > 0)) || fail "$man_page_source shows no example"
for ((i = 1; i <= examples; i++)); do
    command=$(<"$work/command.$i")
    PATH="$work/bin:$PATH" bash -c "$command" >"$work/actual.$i" 2>&1 </dev/null || true
    expect_bytes "output of the example '$command'" "$work/actual.$i" "$work/expected.$i" \
        "what $man_page_source shows"
done

# The exit statuses listed (".TP" then ".B <status>") are the program's.
success=0
"${run[@]}" >/dev/null 2>&1 || success=$?
failure=0
"${run[@]}" >/dev/full 2>/dev/null || failure=$?
listed=$(page_section "EXIT STATUS" | awk 'previous == ".TP" && $1 == ".B" { print $2 } { previous = $0 }' | sort -n | xargs)
[[ $listed == "$success $failure" ]] ||
    fail "$man_page_source lists the exit statuses '$listed'; the program ends with $success and $failure"

# The diagnostic, with and without its reason, is the line the program writes.
read_error_line
diagnostics=$(page_section DIAGNOSTICS)
with_reason=$(sed -n 's/^\.BI "\(.*\)" reason$/\1/p' <<<"$diagnostics")
without_reason=$(sed -n 's/^\.B \(.*\)$/\1/p' <<<"$diagnostics")
[[ -n $with_reason && $with_reason$error_cause == "$error_line" ]] ||
    fail "$man_page_source's diagnostic '${with_reason}reason' is not the program's line '$error_line'"
[[ $without_reason == "$error_line_without_cause" ]] ||
    fail "$man_page_source's diagnostic without a reason '$without_reason' is not the program's line '$error_line_without_cause'"
finish
