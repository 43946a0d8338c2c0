#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# README.md names every file that this build made for a user to download, as
# it is made: each FILE matches a name that README.md gives in a code span
# (the apt line's package, the sha256sum line's checksum files, the archives,
# the source archive), read with <version> as VERSION and any other
# <placeholder> as any text. A name spelt otherwise in README.md matches no
# file, and the file it should name fails here.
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

# The code spans that name a file of a release: those with <version>, each
# without the command before it ("apt install ./", "sha256sum -c ").
tick='`'
spans=$(tr '\n' ' ' <"$source_dir/README.md" | grep -oE "${tick}[^${tick}]*<version>[^${tick}]*${tick}") ||
    framework_failure "README.md names no file with <version>"
patterns=()
while IFS= read -r span; do
    name=${span//$tick/}
    name=${name##* }
    name=${name#./}
    name=${name//<version>/$version}
    while [[ $name =~ \<[^\>]*\> ]]; do
        name=${name/"${BASH_REMATCH[0]}"/*}
    done
    patterns+=("$name")
done <<<"$spans"

for file in "$@"; do
    named=0
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        [[ $file == $pattern ]] && named=1
    done
    ((named)) || fail "README.md names no file as $file, which this build makes; it names: ${patterns[*]}"
done
finish
