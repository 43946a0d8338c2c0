#!/usr/bin/env bash
# README.md, the user's page, holds to the program: its first text block is
# the report byte for byte, and its "Exit status" section shows the line the
# program writes when the report cannot go out, with and without a reason.
# shellcheck source=tests/init.sh
. "$(dirname "$0")/../init.sh"

readme=$source_dir/README.md
awk '/^```text$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" >"$work/readme_report"
# The page always shows LF line ends.
expect_bytes "README.md's report block" "$work/readme_report" "$source_dir/$report_source" \
    "$report_source"
((failures == 0)) || fail "README.md's report block is a copy of the report: change it to match $report_source"

# The section names the line, then an example of it with a reason, then the
# line without one: the first, second and third code spans after "Standard error".
section=$(awk '/^## / { inside = ($0 == "## Exit status"); next } inside' "$readme")
tick='`'
mapfile -t spans < <(sed -n '/Standard error/,$p' <<<"$section" | tr '\n' ' ' | tr -s ' ' |
    grep -oE "${tick}[^${tick}]+${tick}" | tr -d "$tick")
read_write_error
shown=("$error_line_without_cause: <reason>" "$error_line" "$error_line_without_cause")
what=("the error line" "the example error line" "the error line without a reason")
for i in 0 1 2; do
    [[ ${spans[i]:-} == "${shown[i]}" ]] ||
        fail "README.md's Exit status section shows ${what[i]} as '${spans[i]:-}'; the program's is '${shown[i]}'"
done
finish
