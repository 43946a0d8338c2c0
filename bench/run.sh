#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Measures car_report as it ships side by side with the plain C program that
# prints the same report (bench/reference_report.c), and prints one table of
# figures and ratios against two builds of it:
#   C floor    the cheapest C build of the same toolchain: static PIE, with
#              packed relative relocations where the linker takes them, or
#              without, or plain static where there is no static PIE; the
#              table names the link mode. A process that does almost nothing
#              beyond its own work.
#   C dynamic  the C program as a user would build it (cc -O2).
# The goals, against the floor: car_report retires at most 1.05 times its
# instructions, and its peak memory is at most 1.2 times its own (the median
# of several runs). The program pays only for what it uses: a C++ program
# that starts the stream library, or the like, misses them.
# car_report is built with the package preset and installed stripped, as the
# release archive ships it (static, hardened), which needs no GoogleTest.
# Every program runs in the same empty environment, so the figures do not
# depend on the caller's: the size of the environment alone changes the
# instructions a process retires. Instructions are counted, not timed, so
# their goal holds on any machine; size is shown beside them, without a
# goal. Wall time is not: for a process this short it is mostly noise.
# Exits 1 when car_report misses a goal, 2 when a step fails.
#
# usage: bench/run.sh   (works from any directory)
#
# Installs nothing: when a tool is missing it says which Debian package has it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# cmake reads its presets from the current directory.
cd "$root"

# Stops the script, naming the step that failed.
step_failed() {
    echo "bench: $1 failed; nothing more measured" >&2
    exit 2
}

# tool, Debian package that provides it
missing=0
require() {
    if ! command -v "$1" >/dev/null; then
        echo "bench: $1 not found; install the Debian package '$2'" >&2
        missing=1
    fi
}
require cmake cmake
require make make
require cc gcc
require valgrind valgrind
# The package preset's configure sets up the Debian package too.
require dpkg-architecture dpkg-dev
require dpkg-buildpackage dpkg-dev
require dh debhelper
if ! /usr/bin/time --version 2>&1 | grep -q GNU; then
    echo "bench: GNU time not found at /usr/bin/time; install the Debian package 'time'" >&2
    missing=1
fi
((missing == 0)) || exit 2
valgrind=$(command -v valgrind)

out="$root/build/bench"
mkdir -p "$out"

echo "Building car_report (package preset) and the C references..." >&2
cmake --preset package >/dev/null || step_failed "configuring the package preset"
# All that the preset builds: its install takes more than the program (the
# notices), and a fresh clone has none of it yet.
cmake --build --preset package >/dev/null || step_failed "building car_report"
# The program as the archive holds it: installed without its symbols.
rm -rf "$out/install"
cmake --install build/package --strip --prefix "$out/install" >/dev/null ||
    step_failed "installing car_report"
car_report=$out/install/bin/car_report
# The C programs are stripped too, so that the sizes compare like with like.
cc -O2 -s -o "$out/c_dynamic" bench/reference_report.c || step_failed "building C dynamic"
# The floor is the cheaper of the static PIE builds, with and without packed
# relative relocations, as far as the toolchain makes them; plain static
# where it makes neither. The file name says the link mode.
floors=()
if cc -O2 -s -fPIE -static-pie -Wl,-z,pack-relative-relocs,--fatal-warnings \
    -o "$out/c_static_pie_packed" bench/reference_report.c 2>/dev/null; then
    floors+=("$out/c_static_pie_packed")
fi
if cc -O2 -s -fPIE -static-pie -o "$out/c_static_pie" bench/reference_report.c 2>/dev/null; then
    floors+=("$out/c_static_pie")
fi
if ((${#floors[@]} == 0)); then
    cc -O2 -s -static -o "$out/c_static" bench/reference_report.c || step_failed "building C static"
    floors+=("$out/c_static")
fi

# Measuring programs that print different things would compare nothing. The C
# program holds its own copy of the report, which must match the one source.
for program in "$car_report" "$out/c_dynamic" "${floors[@]}"; do
    if ! env -i "$program" >"$out/report" || ! cmp -s "$out/report" tests/shared/expected_report.txt; then
        diff -u --label tests/shared/expected_report.txt --label "what $program printed" \
            <(cat -A tests/shared/expected_report.txt) <(cat -A "$out/report") >&2 || true
        fix=
        [[ $program == "$car_report" ]] || fix="; change bench/reference_report.c"
        echo "bench: $program does not print tests/shared/expected_report.txt$fix. Nothing measured" >&2
        exit 2
    fi
done

# Instructions retired by the whole process, loader and exit included.
instructions() {
    local log
    log=$(env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null) ||
        step_failed "callgrind on $1"
    log=$(awk '/Collected :/ { print $NF }' <<<"$log")
    [[ $log =~ ^[0-9]+$ ]] || step_failed "reading callgrind's count for $1"
    echo "$log"
}

# Peak resident set size in KiB of one run.
peak_rss() {
    local kib
    kib=$(env -i /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null) || step_failed "GNU time on $1"
    [[ $kib =~ ^[0-9]+$ ]] || step_failed "reading GNU time's peak memory for $1"
    echo "$kib"
}

# The median of the numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Counting instructions..." >&2
floor=
for program in "${floors[@]}"; do
    count=$(instructions "$program")
    if [[ -z $floor ]] || ((count < floor_ins)); then
        floor=$program
        floor_ins=$count
    fi
done
floor_name=${floor##*/c_}
floor_name=${floor_name//_/-}
floor_name=${floor_name/-packed/, packed relocations}
programs=("$car_report" "$floor" "$out/c_dynamic")
# Each figure is its own command, so that a failed measurement stops the
# script: within one array assignment, only the last one's status would count.
car_report_ins=$(instructions "$car_report")
dynamic_ins=$(instructions "$out/c_dynamic")
ins=("$car_report_ins" "$floor_ins" "$dynamic_ins")

echo "Measuring peak memory..." >&2
rss_runs=21
rss_samples=()
for ((run = 0; run < rss_runs; run++)); do
    for i in "${!programs[@]}"; do
        rss_samples[i]+="$(peak_rss "${programs[i]}")"$'\n'
    done
done
rss=()
for i in "${!programs[@]}"; do
    figure=$(printf '%s' "${rss_samples[i]}" | median)
    rss+=("$figure")
done

size=()
for program in "${programs[@]}"; do
    figure=$(stat -c %s "$program") || step_failed "stat on $program"
    size+=("$figure")
done

awk \
    -v ins="${ins[*]}" -v rss="${rss[*]}" -v size="${size[*]}" \
    -v rss_runs="$rss_runs" -v floor="C floor ($floor_name)" '
    function dashes(n,   text) {
        while (n-- > 0) text = text "-"
        return text
    }
    # One figure of car_report, the C floor and C dynamic; the ratios are
    # car_report'"'"'s to the C programs, the verdict only where there is a goal.
    function row(name, values, unit, goal,   v, ratio_f, ratio_d, verdict) {
        split(values, v, " ")
        ratio_f = v[1] / v[2]
        ratio_d = v[1] / v[3]
        verdict = "-"
        if (goal) {
            verdict = (ratio_f <= goal ? "ok" : "MISSED") " (<= " goal ")"
            if (ratio_f > goal) missed = 1
        }
        printf "| %-34s | %12s | %40s | %12s | %7.2f | %-16s | %9.2f |\n", name,
               v[1] unit, v[2] unit, v[3] unit, ratio_f, verdict, ratio_d
    }
    BEGIN {
        printf "| %-34s | %12s | %40s | %12s | %7s | %-16s | %9s |\n", "figure",
               "car_report", floor, "C dynamic", "/ floor", "goal", "/ dynamic"
        printf "|%s|%s|%s|%s|%s|%s|%s|\n", dashes(36), dashes(13) ":", dashes(41) ":",
               dashes(13) ":", dashes(8) ":", dashes(18), dashes(10) ":"
        row("instructions retired (callgrind)", ins, "", 1.05)
        row("peak resident memory, median of " rss_runs, rss, " KiB", 1.2)
        row("stripped size", size, " B", 0)
        exit missed
    }'
