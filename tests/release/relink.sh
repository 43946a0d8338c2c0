#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The release program can be relinked with a changed C library as any user,
# from a folder of the user's own, as the notices say: the release preset
# with CAR_REPORT_PROGRAM_LINK_OPTIONS=-L<folder>. Here a copy of the
# compiler's libc.a in a folder of this script's is linked in, in a build of
# its own; the linker's map must name that copy as the library it took
# members from, and the relinked program must print the report. The option
# reaches the program's link alone: the folder also holds a libc.so that no
# link can take, and every target of the build, the unit tests among them,
# must still build.
#
# usage: relink.sh
# SOURCE_DIR, CMAKE_COMMAND and CXX_COMPILER come from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

cmake=${CMAKE_COMMAND:?CMAKE_COMMAND must name cmake}
compiler=${CXX_COMPILER:?CXX_COMPILER must name the C++ compiler of the build}
libc=$("$compiler" -print-file-name=libc.a) || framework_failure "$compiler cannot name its libc.a"
[[ $libc == /* ]] || framework_failure "$compiler has no libc.a (Debian package libc6-dev)"

# The changed library: a copy, which the map tells from the system's by its path.
libraries=$work/changed-libraries
mkdir "$libraries"
cp "$libc" "$libraries/libc.a"
echo "not a library: CAR_REPORT_PROGRAM_LINK_OPTIONS reached a link other than car_report's" \
    >"$libraries/libc.so"
build=$work/relinked
map=$work/relinked.map
log=$work/relink.log
if ! (cd "$source_dir" &&
    "$cmake" --preset release -B "$build" \
        "-DCAR_REPORT_PROGRAM_LINK_OPTIONS=-L$libraries;-Wl,-Map=$map" &&
    "$cmake" --build "$build") >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "the release preset could not build every target with car_report relinked with" \
        "-L$libraries"
    finish
fi

grep -q "^$libraries/libc\.a(" "$map" ||
    fail "the linker took nothing from $libraries/libc.a, the changed library; its map: $map"
program_under_test "$build/app/car_report"
run_report "${run[@]}"
finish
