#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# What the pages say of the report in prose holds to the report's one source,
# tests/shared/expected_report.txt: the number of cars (its description
# lines), the number of lines, the lines of each group (one a car), and the
# distances the cars drive (each drive line's reading less the car's
# description's). Every page that git lists is read: every file but code
# (sources, scripts, build files, presets, debian/rules, dot files), the
# tests, the benchmark's C copy and the licence texts; each as one line, its
# sentences unwrapped. A count in words or digits before "cars" or "lines",
# a count in words after "first", "next" or "last", and a list of numbers
# before "kilometres", must be the report's. A failure names each page to
# fix.
# SOURCE_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

require_tool git git
own_git_checkout "$source_dir" || skip "$source_dir is no git checkout of its own, whose files git lists"

# The facts, from the report.
report=$source_dir/$report_source
lines=$(wc -l <"$report")
readings=$(sed -n 's/^brand: .* Kms driven: \(-\?[0-9]*\)$/\1/p' "$report") ||
    framework_failure "sed cannot read $report"
mapfile -t described <<<"$readings"
readings=$(sed -n 's/^Samochod przejechal \(-\?[0-9]*\)kms$/\1/p' "$report") ||
    framework_failure "sed cannot read $report"
mapfile -t driven <<<"$readings"
cars=${#described[@]}
((cars > 0 && ${#driven[@]} == cars)) ||
    framework_failure "$report_source has $cars description lines and ${#driven[@]} drive lines"
distances=()
for ((i = 0; i < cars; i++)); do
    distances+=($((driven[i] - described[i])))
done
# As the pages write a list: "200, 300 and 400".
distance_list=${distances[*]}
distance_list=${distance_list// /, }
((cars < 2)) || distance_list="${distance_list%, *} and ${distance_list##*, }"

words=(zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen
    fifteen sixteen seventeen eighteen nineteen twenty)
# usage: number WORD: prints the number that WORD (a word or digits) names.
number() {
    local i
    [[ ! $1 =~ ^[0-9]+$ ]] || { echo "$1"; return; }
    for i in "${!words[@]}"; do
        [[ ${1,,} != "${words[i]}" ]] || { echo "$i"; return; }
    done
}
word_pattern="($(IFS='|'; echo "${words[*]}"))"
count_pattern="([0-9]+|${word_pattern:1}"

code='\.(cmake|sh|cpp|hpp|c|json)$|(^|/)CMakeLists\.txt$|^debian/rules$|(^|/)\.'
pages=$(files_as_they_stand "$source_dir" | grep -vE "^(tests|bench|LICENSES)/|^LICENSE\$|$code") ||
    framework_failure "git cannot list the files of $source_dir"
checked=0
while IFS= read -r file; do
    [[ -f $source_dir/$file ]] || continue
    grep -Iq . "$source_dir/$file" || continue
    checked=$((checked + 1))
    # One line, each run of blanks (and roff's line ends) one space.
    text=$(tr -s '[:space:]' ' ' <"$source_dir/$file")
    claims=$(grep -oiE "\b$count_pattern (cars|lines)\b|\b(first|next|last) $word_pattern\b" \
        <<<"$text") || true
    while IFS= read -r claim; do
        [[ -n $claim ]] || continue
        read -r first second <<<"$claim"
        case ${second,,} in
        cars) said=$(number "$first") expected=$cars what="cars" ;;
        lines) said=$(number "$first") expected=$lines what="lines of the report" ;;
        *) said=$(number "$second") expected=$cars what="lines of a group, one a car" ;;
        esac
        [[ $said == "$expected" ]] ||
            fail "$file says '$claim', but the report ($report_source) has $expected $what: change $file"
    done <<<"$claims"
    listed=$(grep -oE "([0-9]+, )*[0-9]+ and [0-9]+ kilomet" <<<"$text") || true
    while IFS= read -r list; do
        [[ -z $list || ${list% kilomet} == "$distance_list" ]] ||
            fail "$file says '${list}res', but the cars of the report ($report_source) drive" \
                "$distance_list kilometres: change $file"
    done <<<"$listed"
done <<<"$pages"
((checked > 0)) || framework_failure "no page of $source_dir was read"
finish
