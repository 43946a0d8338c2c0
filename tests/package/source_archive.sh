#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The source archive holds the sources as they stand, which the release was
# built from, and nothing else, under one folder: every file git tracks that
# is there, as it is now (edited or not), every new file git does not
# ignore, no file deleted since the last commit. Each entry has the mode git
# would record (0755 for a file its owner may run, else 0644; folders 0755),
# owner root, and the entries come in the order of their names (bytes).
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

# The tree as it stands, as "<mode> <owner> <path>": each file, and each
# folder that holds one.
tree_files=$(files_as_they_stand "$source_dir") ||
    framework_failure "git cannot list the files of $source_dir"
{
    echo "drwxr-xr-x root/root $root"
    while IFS= read -r path; do
        mode=-rw-r--r--
        [[ ! -x $source_dir/$path ]] || mode=-rwxr-xr-x
        echo "$mode root/root $root/$path"
        while [[ $path == */* ]]; do
            path=${path%/*}
            echo "drwxr-xr-x root/root $root/$path"
        done
    done <<<"$tree_files"
} | LC_ALL=C sort -u -k3 >"$work/expected"

# What the archive holds, in its own order; a folder's name without its "/".
listing=$(tar --list --verbose --numeric-owner --file="$archive") ||
    framework_failure "tar cannot list $archive"
awk '{ print $1, $2, $6 }' <<<"$listing" | sed -e 's| 0/0 | root/root |' -e 's|/$||' >"$work/entries"
expect_bytes "the entries of $(basename "$archive") (mode, owner, name)" "$work/entries" \
    "$work/expected" "the sources as they stand, sorted"

# Each file as it is in the tree now, byte for byte.
mkdir "$work/unpacked"
tar --extract --file="$archive" --directory="$work/unpacked" ||
    framework_failure "tar cannot unpack $archive"
while IFS= read -r path; do
    [[ ! -f $work/unpacked/$root/$path ]] || cmp -s "$source_dir/$path" "$work/unpacked/$root/$path" ||
        fail "$path in $(basename "$archive") is not $path as it stands in the sources"
done <<<"$tree_files"
finish
