#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The release archive carries the notices of the runtime libraries linked
# into its static program, with the texts their licences ask to go with every
# copy, since a user on Windows or on a system that is not Debian has no
# /usr/share/common-licenses:
#   - a Linux program's name the GNU C Library and hold the text of the LGPL
#     2.1, under which the C library comes, and the glibc they name is the
#     installed libc6-dev's, which Debian's security team ships for this
#     release, whatever the program's processor;
#   - a Windows program's name MinGW-w64's runtime and winpthreads;
#   - both hold the GCC Runtime Library Exception, under which GCC's runtime
#     comes, and name the source archive, the complete source to relink with;
#   - they list every file from outside this build that the linker's map of
#     the release link says it took: each library it took a member from, and
#     each object file it loaded, read from the map here on its own;
#   - where they hold the LGPL, they say how to fetch the exact source of the
#     code under it ("apt-get source", for a Linux program
#     "apt-get source glibc=<version>", the version the listing names), and
#     how to relink through the release preset.
#
# usage: notices.sh ROOT PROGRAM MAP
#   ROOT     the archive's top folder, unpacked
#   PROGRAM  its program, whose kind (ELF or PE) says what it is linked with
#   MAP      the linker's map of the program's link
# BUILD_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

usage="usage: notices.sh ROOT PROGRAM MAP"
root=${1:?$usage}
archived_program=${2:?$usage}
map=${3:?$usage}
build_dir=${BUILD_DIR:?BUILD_DIR must name the build}
[[ -f $map ]] || framework_failure "there is no linker map $map: the release link writes it"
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
    # The source of glibc's code, as the listing names it, and its command.
    glibc=$(sed '/^The complete source/q' "$notices" | grep -oE 'source package glibc [^ ,)]+' |
        tail -n 1) || true
    if [[ -z $glibc ]]; then
        fail "the notices name no source package glibc with its version"
    else
        expect_text "the command that fetches glibc's source" "apt-get source glibc=${glibc##* }"
    fi
    # It is the C library that Debian's security team ships for this
    # machine's release, whatever the processor: the installed libc6-dev's.
    here=$(dpkg --print-architecture) || framework_failure "dpkg cannot name this machine's architecture"
    current=$(dpkg-query --show --showformat="\${source:Version}" "libc6-dev:$here") ||
        framework_failure "dpkg-query cannot say the version of libc6-dev"
    libc_entry=$(grep -A 2 -E '^  /[^ ]*/libc\.a$' "$notices" | tr -s '[:space:]' ' ')
    libc_package=$(grep -oE 'from the package [^ ]+ [^ ]+' <<<"$libc_entry") || true
    [[ ${glibc##* } == "$current" ]] ||
        fail "the program embeds glibc ${glibc##* } (${libc_package:-from no package named})," \
            "not $current, the glibc of the installed libc6-dev, which Debian's security team" \
            "ships for this release"
    ;;
MZ*)
    expect_name MinGW-w64
    expect_name winpthreads
    ;;
*) framework_failure "$archived_program is neither ELF nor PE" ;;
esac
expect_text "the text of the GCC Runtime Library Exception" "GCC RUNTIME LIBRARY EXCEPTION"

# What the map says the linker took from outside this build: a library's
# member at the start of a line, "<library>(<member>)", and an object file
# that it loaded, "LOAD <file>"; each path without its "..".
linked=$(awk '/^\/[^ (]+\.a\(/ { sub(/\(.*/, ""); print }
              /^LOAD \/[^ ]+\.o$/ { print $2 }' "$map" | sort -u) ||
    framework_failure "awk cannot read $map"
[[ -n $linked ]] || framework_failure "$map names no library from outside the build"
listed=0
while IFS= read -r file; do
    file=$(realpath -ms "$file")
    [[ $file != "$source_dir"/* && $file != "$build_dir"/* ]] || continue
    listed=$((listed + 1))
    grep -qxF "  $file" "$notices" ||
        fail "the notices do not list $file, which the map $map says the linker took"
done <<<"$linked"
((listed > 0)) || framework_failure "$map names no file from outside the sources and the build"

# Where they hold the LGPL, how to fetch the exact source of the code under
# it, and how to relink.
if [[ $text == *"GNU LESSER GENERAL PUBLIC LICENSE"* ]]; then
    expect_text "the command that fetches an LGPL library's source" "apt-get source "
    expect_text "how to relink through the release preset" \
        "cmake --preset release -DCAR_REPORT_PROGRAM_LINK_OPTIONS=-L<folder>"
fi
finish
