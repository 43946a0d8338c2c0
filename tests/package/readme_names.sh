#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# README.md names every file that this build made for a user to download,
# exactly as it is made, and no file of this build under another name. The
# names are README.md's code spans with <version> (the apt line's package,
# the sha256sum line's checksum files, the archives, the source archive),
# each read with <version> as VERSION and every other placeholder as each of
# the values that README.md gives it, in a code span of its own after it:
# "(`<arch>` is `amd64`, or `arm64` ...)". So a name misspelt in one line, a
# placeholder without values, or a file for a system or processor that
# README.md does not list, fails, naming what README.md gives.
# Build records that a user does not download (a Debian package's .buildinfo
# and .changes) are not passed here.
#
# usage: readme_names.sh VERSION FILE...
# SOURCE_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

version=${1:?usage: readme_names.sh VERSION FILE...}
shift
(($# > 0)) || framework_failure "usage: readme_names.sh VERSION FILE..."

# README as one line: it wraps its sentences.
tick='`'
readme=$(tr '\n' ' ' <"$source_dir/README.md")
# The code spans that name a file of a release: those with <version>, each
# without the command before it ("apt install ./", "sha256sum -c ").
spans=$(grep -oE "${tick}[^${tick}]*<version>[^${tick}]*${tick}" <<<"$readme") ||
    framework_failure "README.md names no file with <version>"

# usage: expand NAME: prints NAME with each placeholder replaced by each of
# its values, one name a line.
expand() {
    local name=$1 placeholder values value
    if [[ ! $name =~ \<[^\>]*\> ]]; then
        echo "$name"
        return
    fi
    placeholder=${BASH_REMATCH[0]}
    if [[ $placeholder == "<version>" ]]; then
        expand "${name//<version>/$version}"
        return
    fi
    # The values: the code spans between "`<name>` is" and the next ")" or ";".
    values=$(grep -oE "${tick}${placeholder}${tick} is [^);]*" <<<"$readme" | head -n 1 |
        grep -oE "${tick}[^${tick}]+${tick}" | tail -n +2 | tr -d "$tick") || true
    if [[ -z $values ]]; then
        fail "README.md names $1 but gives no values of $placeholder" \
            "(\"(${tick}${placeholder}${tick} is ${tick}...${tick}, or ${tick}...${tick})\")"
        return
    fi
    while IFS= read -r value; do
        expand "${name//"$placeholder"/$value}"
    done <<<"$values"
}

: >"$work/names"
while IFS= read -r span; do
    name=${span//$tick/}
    name=${name##* }
    name=${name#./}
    expand "$name" >>"$work/names"
done <<<"$spans"
LC_ALL=C sort -u -o "$work/names" "$work/names"

named=$(tr '\n' ' ' <"$work/names")
for file in "$@"; do
    grep -qxF "$file" "$work/names" ||
        fail "README.md names no file as $file, which this build makes; it names: $named"
done
finish
