#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The release archive carries the notices of the runtime libraries linked
# into its static program, with the texts their licences ask to go with every
# copy, since a user on Windows or on a system that is not Debian has no
# /usr/share/common-licenses:
#   - a Linux program's name the GNU C Library and hold the text of the LGPL
#     2.1, under which the C library comes;
#   - a Windows program's name MinGW-w64's runtime and winpthreads;
#   - both hold the GCC Runtime Library Exception, under which GCC's runtime
#     comes, and name the source archive, the complete source to relink with.
#
# usage: notices.sh ROOT PROGRAM
#   ROOT     the archive's top folder, unpacked
#   PROGRAM  its program, whose kind (ELF or PE) says what it is linked with
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

root=${1:?usage: notices.sh ROOT PROGRAM}
archived_program=${2:?usage: notices.sh ROOT PROGRAM}
notices=$root/share/doc/car_report/THIRD-PARTY-NOTICES
[[ -f $archived_program ]] || framework_failure "there is no $archived_program: package.unpack unpacks it"
if [[ ! -f $notices ]]; then
    fail "the archive holds no notices, share/doc/car_report/THIRD-PARTY-NOTICES"
    finish
fi

# The notices as one line, every run of blanks and line ends one space.
text=$(tr -s '[:space:]' ' ' <"$notices")

# usage: expect_text WHAT TEXT: the notices hold TEXT, blanks aside.
expect_text() {
    [[ $text == *"$2"* ]] || fail "the notices do not hold $1: '$2'"
}

# usage: expect_name NAME: the notices name NAME, in any case: Debian 13's
# copyright file of MinGW-w64, for one, writes it mingw-w64 throughout.
expect_name() {
    [[ ${text,,} == *"${1,,}"* ]] || fail "the notices do not name $1"
}

magic=$(od -An -c -N 4 "$archived_program") || framework_failure "od cannot read $archived_program"
case ${magic// /} in
177ELF)
    expect_name "GNU C Library"
    expect_text "the text of the LGPL 2.1" \
        "GNU LESSER GENERAL PUBLIC LICENSE Version 2.1, February 1999"
    ;;
MZ*)
    expect_name MinGW-w64
    expect_name winpthreads
    ;;
*) framework_failure "$archived_program is neither ELF nor PE" ;;
esac
expect_text "the text of the GCC Runtime Library Exception" "GCC RUNTIME LIBRARY EXCEPTION"
[[ $text =~ car_report-[^\ ]+-source\.tar\.gz ]] || fail "the notices name no source archive"
finish
