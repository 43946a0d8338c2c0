# shellcheck shell=bash
# The generic part of the test scripts' shell library, which names no
# project: a script sources it first, or the project's helpers (project.sh,
# beside it), which source it.
#
# A script exits 0 when it passed, 1 when it failed, 77 (skip) when it cannot
# do its work here for want of something optional, saying why, and 99 when
# the harness is broken: a tool it cannot do without is missing or fails.
# Each line it writes names the script: "FAIL [name]: ...".
set -euo pipefail

test_name=$(basename "$0" .sh)

# A folder of the script's own, removed when it ends.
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

# usage: skip_unless_reachable URL WHAT: skips the check, saying that WHAT
# cannot be reached, where nothing answers at URL's host and port in 20 s.
skip_unless_reachable() {
    local host=${1#*://} port=80
    host=${host%%/*}
    [[ $1 != https://* ]] || port=443
    timeout 20 bash -c "exec 3<>/dev/tcp/$host/$port" 2>/dev/null || skip "$2 cannot be reached at $1"
}

# usage: own_git_checkout DIR: true where DIR is the top of a git checkout,
# not a folder inside another one (a tree unpacked from an archive there).
own_git_checkout() {
    local top here
    top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) || return 1
    here=$(cd "$1" && pwd -P) || return 1
    [[ $top == "$here" ]]
}

# usage: files_as_they_stand DIR: prints the files of the git checkout DIR
# as they stand, one path a line: those git tracks that are there, and the
# new ones it does not ignore; what a commit of the tree would hold.
files_as_they_stand() {
    local listed
    listed=$(git -C "$1" -c core.quotePath=false ls-files --cached --others --exclude-standard) ||
        return 1
    while IFS= read -r path; do
        [[ -z $path || ! ( -e $1/$path || -L $1/$path ) ]] || echo "$path"
    done <<<"$listed" | LC_ALL=C sort -u
}

# Ends the script: failed if any check failed.
finish() {
    ((failures == 0)) || exit 1
    echo "PASS [$test_name]"
    exit 0
}

# What a mismatch shows of line ends, set by a script that expects others.
line_end_name=${line_end_name:-LF}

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
