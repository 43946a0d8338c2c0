#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The source archive holds the files git tracks at HEAD, the commit built,
# and nothing else, under one folder, each with the mode git records (0755
# for a file git marks executable, else 0644; folders 0755), owned by root,
# its entries in the order of their names (bytes).
#
# usage: source_archive.sh ARCHIVE ROOT
#   ARCHIVE  the source archive
#   ROOT     the folder it must hold all in, as car_report-<version>
# SOURCE_DIR, the git checkout it was made from, comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

archive=${1:?usage: source_archive.sh ARCHIVE ROOT}
root=${2:?usage: source_archive.sh ARCHIVE ROOT}
require_tool git git
require_tool tar tar
[[ -f $archive ]] || framework_failure "there is no $archive: cpack makes it, in the package step of the workflow"

# What git tracks at HEAD, as "<mode> <owner> <path>": each file, and each
# folder that holds one.
tree=$(git -C "$source_dir" ls-tree -r --full-tree HEAD) ||
    framework_failure "git cannot list HEAD in $source_dir"
{
    echo "drwxr-xr-x root/root $root"
    while IFS=$'\t' read -r meta path; do
        mode=-rw-r--r--
        [[ $meta == 100755\ * ]] && mode=-rwxr-xr-x
        echo "$mode root/root $root/$path"
        while [[ $path == */* ]]; do
            path=${path%/*}
            echo "drwxr-xr-x root/root $root/$path"
        done
    done <<<"$tree"
} | LC_ALL=C sort -u -k3 >"$work/expected"

# What the archive holds, in its own order; a folder's name without its "/".
listing=$(tar --list --verbose --numeric-owner --file="$archive") ||
    framework_failure "tar cannot list $archive"
awk '{ print $1, $2, $6 }' <<<"$listing" | sed -e 's| 0/0 | root/root |' -e 's|/$||' >"$work/entries"
expect_bytes "the entries of $(basename "$archive") (mode, owner, name)" "$work/entries" \
    "$work/expected" "what git tracks at HEAD, sorted"
finish
