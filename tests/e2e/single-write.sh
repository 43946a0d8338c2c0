#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The report goes out in one write(2), and so does the write-error line:
# nothing is flushed line by line, and no reader sees half a line. Needs strace.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

if ((${#emulator[@]} > 0)); then
    skip "strace would count the writes of the emulator, not of the program"
fi
if ! command -v strace >/dev/null || ! strace -o /dev/null true 2>/dev/null; then
    skip "strace is missing or cannot trace here (Debian package strace)"
fi
# LeakSanitizer cannot work under a tracer; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# usage: expect_one_write FD WHAT: the trace shows one write(2) to FD.
expect_one_write() {
    local writes
    writes=$(grep -c "^write($1," "$work/trace" || true)
    ((writes == 1)) || fail "$2 took $writes write calls, expected 1"
}

status=0
strace -o "$work/trace" -e trace=write "${run[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
expect_status "$status" 0
expect_bytes stdout "$work/stdout" "$expected_report" "$report_source"
expect_one_write 1 "the report"

status=0
strace -o "$work/trace" -e trace=write "${run[@]}" >/dev/full 2>"$work/stderr" || status=$?
expect_status "$status" 1
expect_one_write 2 "the write-error line"
finish
