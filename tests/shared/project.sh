# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the scripts that source it
# car_report's own helpers for the test scripts, over the generic harness
# init.sh, which a script sources first: the report a run must print, how a
# script runs the program under test, and the install tree that every install
# and release archive holds.
#
# From the environment: SOURCE_DIR, the sources; TARGET_OS=windows where
# lines end in CR LF; DOC_DIR, the documents' folder of the build's install
# (CMAKE_INSTALL_DOCDIR), share/doc/car_report unless a packager's build
# says otherwise; DOCUMENTS, the documents that every install holds there,
# as paths in the sources separated by blanks (car_report_documents, in
# CMakeLists.txt, the one list); and what a script names for itself.

# What init.sh made: the script's name and its work folder.
test_name=${test_name:?source init.sh before project.sh}
work=${work:?source init.sh before project.sh}

source_dir=${SOURCE_DIR:-}
[[ -d $source_dir ]] || framework_failure "SOURCE_DIR must name the sources"
target_os=${TARGET_OS:-}
doc_dir=${DOC_DIR:-share/doc/car_report}
read -ra documents <<<"${DOCUMENTS:-}"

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

# usage: program_under_test PROGRAM [EMULATOR...]
# A script that runs car_report says so with this, passing its arguments:
# PROGRAM, the car_report to test, and in a cross build EMULATOR, the
# command line that runs it. Sets program, emulator and run (the command
# line). A program or an emulator that cannot be found would fail every
# check with a shell's message; this says plainly what is missing.
program_under_test() {
    program=${1:?usage: $test_name.sh PROGRAM [EMULATOR...]}
    emulator=("${@:2}")
    run=("${emulator[@]}" "$program")
    if [[ ! -f $program ]]; then
        fail "there is no program $program"
        finish
    fi
    if ((${#emulator[@]} > 0)); then
        command -v "${emulator[0]}" >/dev/null ||
            framework_failure "there is no emulator ${emulator[0]} to run $program"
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

# usage: read_error_line
# Sets error_line to the line the program writes to standard error when its
# report cannot go out (standard output is /dev/full), without its line end;
# error_cause to the reason it names, and error_line_without_cause to the
# line as it reads when the system gives no reason.
read_error_line() {
    error_line=$("${run[@]}" 2>&1 >/dev/full) || true
    error_line=${error_line%$'\r'}
    error_cause=${error_line#car_report: write error: }
    error_line_without_cause=${error_line%": $error_cause"}
}

# usage: install_tree PROGRAM_NAME [notices]
# Prints the files that an install of car_report holds, sorted, one path a
# line relative to its prefix: the one list of them, which the install and
# archive checks hold an install to, and the Debian package's check maps
# through the package's layout. With "notices", the release archives' too:
# the notices of the libraries linked in. PROGRAM_NAME is the program's
# file name (car_report, or car_report.exe).
install_tree() {
    ((${#documents[@]} > 0)) || framework_failure "DOCUMENTS must name the installed documents"
    local files=("bin/$1" share/man/man1/car_report.1) document
    for document in "${documents[@]}"; do
        files+=("$doc_dir/${document##*/}")
    done
    [[ ${2:-} != notices ]] || files+=("$doc_dir/THIRD-PARTY-NOTICES")
    printf '%s\n' "${files[@]}" | LC_ALL=C sort
}

# usage: check_install_tree PREFIX INSTALLED [notices]
# Checks the install tree under PREFIX, whose program is INSTALLED: it holds
# the files of install_tree and no other, the program without symbols, the
# documents as the build has them. NM and MAN_PAGE (the build's manual page)
# come from the environment.
check_install_tree() {
    local prefix=$1 installed=$2
    (cd "$prefix" && find . ! -type d -printf '%P\n') >"$work/found" ||
        framework_failure "cannot list the files under $prefix"
    LC_ALL=C sort "$work/found" >"$work/installed_files"
    install_tree "$(basename "$installed")" "${3:-}" >"$work/expected_files"
    expect_bytes "the list of files installed under $prefix" "$work/installed_files" \
        "$work/expected_files" "install_tree in tests/shared/project.sh"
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
    # The manual page is the build's, every document the sources'.
    local man_page=${MAN_PAGE:?MAN_PAGE must name the manual page of the build}
    local pairs=("share/man/man1/$(basename "$man_page")=$man_page") document installed_document
    for document in "${documents[@]}"; do
        pairs+=("$doc_dir/${document##*/}=$source_dir/$document")
    done
    for document in "${pairs[@]}"; do
        installed_document=$prefix/${document%%=*}
        [[ ! -f $installed_document ]] ||
            expect_bytes "installed ${document%%=*}" "$installed_document" "${document#*=}"
    done
    # The README's relative links lead to documents installed beside it.
    local docdir=$prefix/$doc_dir links link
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
