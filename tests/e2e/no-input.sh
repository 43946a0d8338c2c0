#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The program reads no input. With standard input a pipe that stays open and
# empty, as a terminal nobody types into, it prints the report and ends: a
# program that read it would wait for ever, and is stopped after a time
# that only a hang can reach. With a regular file as standard input, the
# file's offset, which a read would move, is still 0 afterwards.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

require_tool timeout coreutils
# Minutes, not seconds: an emulator may start slowly, and this is no timer.
limit=300

# A FIFO opened for reading and writing by this shell: its writer never
# writes and never closes while the program runs.
mkfifo "$work/pipe"
exec {held_open}<>"$work/pipe"
status=0
timeout "$limit" "${run[@]}" <&"$held_open" >"$work/stdout" 2>"$work/stderr" || status=$?
exec {held_open}>&-
if ((status == 124)); then
    fail "the program still ran after $limit seconds with an open, empty standard input: it reads it"
else
    expect_status "$status" 0
    expect_bytes stdout "$work/stdout" "$expected_report" "$report_source"
    expect_no_stderr
fi

# The program shares the open file with this shell, so its offset shows here.
printf 'input nobody asked for\n' >"$work/input"
exec {input}<"$work/input"
run_report "${run[@]}" <&"$input"
offset=$(awk '$1 == "pos:" { print $2 }' "/proc/$$/fdinfo/$input")
exec {input}<&-
[[ -n $offset ]] || framework_failure "cannot read the offset of standard input from /proc/$$/fdinfo"
((offset == 0)) || fail "the program moved its standard input's offset to $offset: it read it"
finish
