# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the scripts that source it
# The shell library of the test scripts: the end-to-end ones here, each of
# which tests one behaviour of the built car_report as a user would meet it,
# and the package and lint scripts. A script sources this file first.
#
# usage: bash tests/<kind>/NAME.sh [PROGRAM [EMULATOR...]]
#   PROGRAM    the car_report to test, if the script runs one
#   EMULATOR   in a cross build, the command line that runs PROGRAM
# From the environment: SOURCE_DIR, the sources; TARGET_OS=windows where
# lines end in CR LF; and what a script names for itself.
#
# A script exits 0 when it passed, 1 when it failed, 77 (skip) when it cannot
# do its work here for want of something optional, saying why, and 99 when
# the harness is broken: a tool it cannot do without is missing or fails.
set -euo pipefail

test_name=$(basename "$0" .sh)
program=${1:-}
emulator=("${@:2}")
run=("${emulator[@]}" "$program")
target_os=${TARGET_OS:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL [$test_name]: $*" >&2
    failures=$((failures + 1))
}

skip() {
    echo "SKIP [$test_name]: $*"
    exit 77
}

# Not a failure of what is tested, but of the harness, as coreutils'
# framework_failure_: the check could not be made at all.
framework_failure() {
    echo "FRAMEWORK FAILURE [$test_name]: $*" >&2
    exit 99
}

# usage: require_tool COMMAND PACKAGE: the check cannot be made without
# COMMAND, from the Debian package PACKAGE.
require_tool() {
    command -v "$1" >/dev/null || framework_failure "$1 is missing (Debian package $2)"
}

source_dir=${SOURCE_DIR:-}
[[ -d $source_dir ]] || framework_failure "SOURCE_DIR must name the sources"

# Ends the script: failed if any check failed.
finish() {
    ((failures == 0)) || exit 1
    echo "PASS [$test_name]"
    exit 0
}

# The manual page's source, to name in a failure.
man_page_source=app/car_report.1.in

# The report's one source, as a developer finds it in the sources; the bytes
# a run must print, with CR LF line ends where text mode writes them.
report_source=tests/shared/expected_report.txt
expected_report=$source_dir/$report_source
line_end='\n'
line_end_name=LF
if [[ $target_os == windows ]]; then
    line_end='\r\n'
    line_end_name="CR LF"
    sed 's/$/\r/' "$expected_report" >"$work/expected_report"
    expected_report=$work/expected_report
fi

# usage: expect_bytes WHAT ACTUAL EXPECTED [EXPECTED_NAME]
# Compares a captured stream with the bytes it should hold, from the file
# named EXPECTED_NAME if there is one; on a mismatch shows a diff of the two
# with invisible characters made visible (cat -A: "$" marks each line end,
# so a lost trailing space shows).
expect_bytes() {
    local what=$1 actual=$2 expected=$3 expected_name=${4:-}
    if ! cmp -s "$expected" "$actual"; then
        fail "$what differs from ${expected_name:-what was expected} (lines end in $line_end_name here)"
        diff -u --label "${expected_name:-expected $what}" --label "actual $what" \
            <(cat -A "$expected") <(cat -A "$actual") >&2 || true
    fi
}

expect_status() {
    local actual=$1 expected=$2
    if [[ $actual -ne $expected ]]; then
        fail "exit status $actual, expected $expected"
    fi
}

# Checks that the last run wrote nothing to standard error.
expect_no_stderr() {
    : >"$work/empty"
    expect_bytes stderr "$work/stderr" "$work/empty"
}

# usage: run_report COMMAND...
# Runs the command line and checks for the full report and a clean exit.
run_report() {
    local status=0
    "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    if ((status == 126 || status == 127)); then
        fail "could not start $* (exit status $status):"
        cat "$work/stderr" >&2
        return
    fi
    expect_status "$status" 0
    expect_bytes stdout "$work/stdout" "$expected_report" "$report_source"
    expect_no_stderr
}

# usage: read_write_error
# Sets error_line to the line the program writes to standard error when its
# report cannot go out (standard output is /dev/full), without its line end;
# error_cause to the reason it names, and error_line_without_cause to the
# line as it reads when the system gives no reason.
read_write_error() {
    error_line=$("${run[@]}" 2>&1 >/dev/full) || true
    error_line=${error_line%$'\r'}
    error_cause=${error_line#car_report: write error: }
    error_line_without_cause=${error_line%": $error_cause"}
}

# A program or an emulator that cannot be found would fail every check with a
# shell's message; say plainly what is missing.
if [[ -n $program && ! -f $program ]]; then
    fail "there is no program $program"
    finish
fi
if ((${#emulator[@]} > 0)); then
    command -v "${emulator[0]}" >/dev/null ||
        framework_failure "there is no emulator ${emulator[0]} to run $program"
fi

# usage: check_install_tree PREFIX INSTALLED
# Checks the install tree under PREFIX, whose program is INSTALLED: the
# program without symbols, and the documents that go with it. NM and
# MAN_PAGE (the build's manual page) come from the environment.
check_install_tree() {
    local prefix=$1 installed=$2
    # nm lists no symbol of a stripped program, and says so on stderr; an nm
    # that fails proves nothing.
    local nm=${NM:-}
    [[ -n $nm ]] || framework_failure "NM must name the build's nm (Debian package binutils)"
    require_tool "$nm" binutils
    if ! "$nm" "$installed" >"$work/symbols" 2>"$work/nm.log"; then
        cat "$work/nm.log" >&2
        framework_failure "$nm could not read $installed"
    elif [[ -s $work/symbols ]]; then
        fail "the installed program $installed still has its symbols"
    fi
    # The manual page, the license and the user's page go with the program.
    local man_page=${MAN_PAGE:?MAN_PAGE must name the manual page of the build}
    local document installed_document
    for document in "share/man/man1/$(basename "$man_page")=$man_page" \
        "share/doc/car_report/LICENSE=$source_dir/LICENSE" \
        "share/doc/car_report/README.md=$source_dir/README.md"; do
        installed_document=$prefix/${document%%=*}
        if [[ ! -f $installed_document ]]; then
            fail "nothing installed as ${document%%=*}"
        else
            expect_bytes "installed ${document%%=*}" "$installed_document" "${document#*=}"
        fi
    done
    # The README's relative links lead to documents installed beside it.
    local docdir=$prefix/share/doc/car_report links link
    [[ -f $docdir/README.md ]] || return 0
    # grep finds no link: status 1.
    links=$(grep -oE '\]\([^)]+\)' "$docdir/README.md") || (($? == 1)) ||
        framework_failure "grep cannot read $docdir/README.md"
    while IFS= read -r link; do
        link=${link#](}
        link=${link%)}
        [[ -z $link || $link == *:* || $link == '#'* || -e $docdir/${link%%#*} ]] ||
            fail "the installed README.md links to $link, which is not installed beside it"
    done <<<"$links"
}
