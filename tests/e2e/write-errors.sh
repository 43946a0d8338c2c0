#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# A report that cannot be written ends the program with status 1 and one line
# on standard error naming the cause, "car_report: write error: <reason>",
# whatever stops it; with SIGPIPE at its default, a broken pipe ends it
# through the signal, silently, as it does any filter.
# READELF, from the environment, reads whether the program is static.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

# Opens a pipe with no reader left as file descriptor $pipe: a FIFO opened
# for reading and writing, then for writing alone, then with the reader
# closed. Nothing races: the reader is gone before the program starts.
open_broken_pipe() {
    rm -f "$work/pipe"
    mkfifo "$work/pipe"
    local both
    exec {both}<>"$work/pipe"
    exec {pipe}>"$work/pipe"
    exec {both}<&-
}

# usage: run_with_stdout STDOUT COMMAND...
# Runs the command with standard output as STDOUT names it, and standard
# error in $work/stderr; sets status.
run_with_stdout() {
    local stdout=$1
    shift
    status=0
    case $stdout in
    full) "$@" >/dev/full 2>"$work/stderr" || status=$? ;;
    closed) "$@" >&- 2>"$work/stderr" || status=$? ;;
    read-only) "$@" 1</dev/null 2>"$work/stderr" || status=$? ;;
    broken-pipe)
        open_broken_pipe
        "$@" 1>&"$pipe" 2>"$work/stderr" || status=$?
        exec {pipe}>&-
        ;;
    *) framework_failure "no way to give the program standard output '$stdout'" ;;
    esac
}

# stdbuf makes standard output unbuffered through a library it preloads,
# which neither an emulator nor a static program loads.
stdbuf_cannot=
if ((${#emulator[@]} > 0)); then
    stdbuf_cannot="stdbuf cannot reach a program that an emulator runs"
else
    readelf=${READELF:-}
    [[ -n $readelf ]] || framework_failure "READELF must name the build's readelf (Debian package binutils)"
    require_tool "$readelf" binutils
    headers=$("$readelf" --program-headers "$program") ||
        framework_failure "$readelf could not read $program"
    grep -q INTERP <<<"$headers" ||
        stdbuf_cannot="the program is static, so stdbuf cannot change its buffering"
fi

# Why a case that runs the program HOW cannot be run here, if it cannot.
cannot_run() {
    case $1 in
    sigpipe-default) [[ $target_os != windows ]] || echo "Windows has no SIGPIPE" ;;
    stdbuf-*) echo "$stdbuf_cannot" ;;
    esac
}

# usage: command_for HOW: sets command to the command line that runs the
# program so.
command_for() {
    case $1 in
    plain) command=("${run[@]}") ;;
    sigpipe-ignored) command=(bash -c 'trap "" PIPE && exec "$@"' - "${run[@]}") ;;
    # A shell cannot un-ignore a signal it inherited as ignored; env can.
    sigpipe-default) command=(env --default-signal=PIPE "${run[@]}") ;;
    # The sanitizer runtime wants to be the first library loaded; stdbuf's
    # comes first.
    stdbuf-*) command=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
        stdbuf "-${1#stdbuf-}" "${run[@]}") ;;
    *) framework_failure "no way to run the program '$1'" ;;
    esac
}

# A fully buffered stdout fails only when the report is flushed at the end;
# unbuffered or line-buffered, as on a terminal, it fails on the first line.
# A cause "-" means nothing on standard error.
#  case                 how it runs      stdout       status  cause
cases='
   full                 plain            full         1       No space left on device
   closed               plain            closed       1       Bad file descriptor
   read-only            plain            read-only    1       Bad file descriptor
   broken-pipe          sigpipe-ignored  broken-pipe  1       Broken pipe
   broken-pipe-default  sigpipe-default  broken-pipe  141     -
   unbuffered           stdbuf-o0        full         1       No space left on device
   line-buffered        stdbuf-oL        full         1       No space left on device
'
script_name=$test_name
not_run=()
while read -r -u 3 name how stdout expected cause; do
    [[ -n $name ]] || continue
    test_name="$script_name: $name"
    reason=$(cannot_run "$how")
    if [[ -n $reason ]]; then
        not_run+=("$name ($reason)")
        continue
    fi
    command_for "$how"
    run_with_stdout "$stdout" "${command[@]}"
    expect_status "$status" "$expected"
    if [[ $cause == - ]]; then
        expect_no_stderr
    elif [[ $name == broken-pipe && $target_os == windows ]]; then
        # Wine's C runtime names this error differently from Windows'; the
        # status and the form of the line are what holds on both.
        mapfile -t stderr_lines <"$work/stderr"
        if ! [[ ${#stderr_lines[@]} -eq 1 &&
            ${stderr_lines[0]} =~ ^car_report:\ write\ error:\ [^[:space:]] ]]; then
            fail "stderr is not one line 'car_report: write error: <reason>'"
            cat -A "$work/stderr" >&2
        fi
    else
        printf "car_report: write error: %s$line_end" "$cause" >"$work/expected_stderr"
        expect_bytes stderr "$work/stderr" "$work/expected_stderr"
    fi
done 3<<<"$cases"
test_name=$script_name

for case_not_run in "${not_run[@]}"; do
    echo "not run here: $case_not_run"
done
finish
