#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Each entry of a release archive has the mode of its kind, as Debian's
# dh_fixperms sets them in a package: the program (bin/) 0755, every other
# file 0644, every folder 0755, whoever packed it and under whatever umask.
# A file installed with the wrong mode (a manual page installed as a
# program) fails, named; the packing keeps whether a file may be run.
#
# usage: modes.sh ARCHIVE
# CMAKE_COMMAND comes from the environment: its tar lists a .tar.gz and a
# .zip alike.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

archive=${1:?usage: modes.sh ARCHIVE}
cmake=${CMAKE_COMMAND:?CMAKE_COMMAND must name cmake}
[[ -f $archive ]] || framework_failure "there is no archive $archive: cpack makes it"
"$cmake" -E tar tvf "$archive" >"$work/listing" 2>"$work/tar.log" ||
    framework_failure "cmake cannot list $archive: $(<"$work/tar.log")"
[[ -s $work/listing ]] || fail "$archive holds no entry"

# Each line: mode, links, owner, group, size, date (three fields), name.
while read -r mode _ _ _ _ _ _ _ name; do
    case $mode:$name in
    d*) expected=drwxr-xr-x ;;
    *:*/bin/*) expected=-rwxr-xr-x ;;
    *) expected=-rw-r--r-- ;;
    esac
    [[ $mode == "$expected" ]] || fail "$name is $mode in $(basename "$archive"), not $expected"
done <"$work/listing"
finish
