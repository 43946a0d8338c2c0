#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# README.md names every file that this build made for a user to download,
# exactly as it is made, and no file of this build under another name. The
# names are README.md's code spans with <version> (the apt line's package,
# the sha256sum line's checksum files, the archives, the source archive),
# each read with its placeholders as this build gives them: <version> the
# project's version, <system> the archive's system and processor
# (CPACK_SYSTEM_NAME, as Linux-x86_64), <arch> the Debian package's
# architecture (as amd64); and where it names "`<file>.sha256`", the
# checksum beside each of them. So a name misspelt in one line, or a placeholder
# that no build gives, fails, naming what README.md gives; a new target's
# files are named by the same forms, with no edit of README.md.
# Build records that a user does not download (a Debian package's .buildinfo
# and .changes) are not passed here.
#
# usage: readme_names.sh VERSION SYSTEM ARCH FILE...
#   ARCH  the Debian package's architecture, or - where the build makes none
# SOURCE_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

usage="usage: readme_names.sh VERSION SYSTEM ARCH FILE..."
version=${1:?$usage}
system=${2:?$usage}
arch=${3:?$usage}
shift 3
(($# > 0)) || framework_failure "$usage"

# README as one line: it wraps its sentences.
tick='`'
readme=$(tr '\n' ' ' <"$source_dir/README.md")
# The code spans that name a file of a release: those with <version>, each
# without the command before it ("apt install ./", "sha256sum -c ").
spans=$(grep -oE "${tick}[^${tick}]*<version>[^${tick}]*${tick}" <<<"$readme") ||
    framework_failure "README.md names no file with <version>"

: >"$work/names"
while IFS= read -r span; do
    name=${span//$tick/}
    name=${name##* }
    name=${name#./}
    name=${name//<version>/$version}
    name=${name//<system>/$system}
    name=${name//<arch>/$arch}
    if [[ $name =~ \<[^\>]*\> ]]; then
        fail "README.md names $span with ${BASH_REMATCH[0]}, which no build gives a value"
    fi
    echo "$name" >>"$work/names"
done <<<"$spans"
# "`<file>.sha256`" names the checksum beside each file it names.
if [[ $readme == *"${tick}<file>.sha256${tick}"* ]]; then
    sed 's/$/.sha256/' "$work/names" >"$work/checksums"
    cat "$work/checksums" >>"$work/names"
fi
LC_ALL=C sort -u -o "$work/names" "$work/names"

named=$(tr '\n' ' ' <"$work/names")
for file in "$@"; do
    grep -qxF "$file" "$work/names" ||
        fail "README.md names no file as $file, which this build makes; it names: $named"
done
finish
