#!/usr/bin/env bash
# Checks that a release archive and its checksum file are reproducible: the
# files git tracks, copied to another path with new times, as a fresh clone
# has them, and built there with the same preset by a builder whose machine
# differs, make the same bytes. The second build varies what a builder's
# machine varies:
#   - the build path (the copy);
#   - the umask (0002, as many systems give their users);
#   - the time zone (UTC+14);
#   - the locale (de_DE.UTF-8 where installed, else C.UTF-8);
#   - the time of the build (a year later, with faketime where installed),
#     and the sources' file times;
#   - the environment (extra variables, another HOME).
# The order of directory entries, which only a file system such as
# disorderfs can vary, is checked in the archive itself instead: its entries
# must come in the order of their names, whatever order the file system
# listed them in. Every variation not applied here is named.
#
# usage: reproduce_archive.sh PRESET ARCHIVE
#   PRESET   the configure preset of the build that made ARCHIVE
#   ARCHIVE  the archive's file name in BUILD_DIR
# SOURCE_DIR, BUILD_DIR, CMAKE_COMMAND and CPACK_COMMAND come from the
# environment. Needs git.
# shellcheck source=tests/e2e/init.sh
. "$(dirname "$0")/../e2e/init.sh" ""

preset=${1:?usage: reproduce_archive.sh PRESET ARCHIVE}
archive=${2:?usage: reproduce_archive.sh PRESET ARCHIVE}
build_dir=${BUILD_DIR:?BUILD_DIR must name the build}
cmake=${CMAKE_COMMAND:?CMAKE_COMMAND must name cmake}
cpack=${CPACK_COMMAND:?CPACK_COMMAND must name cpack}

require_tool git git
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
    framework_failure "$source_dir is not a git checkout: the copy is of the files git tracks"
[[ -f $build_dir/$archive ]] ||
    framework_failure "there is no $archive in $build_dir: cpack makes it, in the package step of the workflow"

# The entries in the order of their names, by bytes: cmake lists them in the
# archive's order, .tar.gz and .zip alike.
"$cmake" -E tar tf "$build_dir/$archive" >"$work/entries" ||
    framework_failure "cmake -E tar cannot list $archive"
LC_ALL=C sort "$work/entries" >"$work/sorted"
expect_bytes "the order of the entries of $archive" "$work/entries" "$work/sorted" \
    "the entries sorted by name"

copy=$build_dir/reproduce/sources-at-another-path
rm -rf "$build_dir/reproduce"
mkdir -p "$copy" "$build_dir/reproduce/home"
(cd "$source_dir" && git ls-files -z | tar --null --files-from=- -cf -) | tar -xmf - -C "$copy"

not_applied=()
locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    not_applied+=("the locale $locale, which is not installed; C.UTF-8 instead")
    locale=C.UTF-8
fi
not_applied+=("the order of directory entries, checked in the archive instead")
# A clock a year ahead, where libfaketime can give one.
later=()
if command -v faketime >/dev/null; then
    later=(faketime -f +373d)
else
    not_applied+=("the time of the build, but for the seconds between the two: faketime is missing (Debian package faketime)")
fi

# The copy's build makes the archive alone, without these tests.
log=$build_dir/reproduce/build.log
if ! (
    umask 0002
    cd "$copy"
    export TZ=Pacific/Kiritimati LANG=$locale LC_ALL=$locale HOME=$build_dir/reproduce/home
    export CAR_REPORT_UNRELATED=1 GREETING="a variable no build should read"
    "${later[@]}" "$cmake" --preset "$preset" -B "$build_dir/reproduce/build" \
        -DCAR_REPORT_PACKAGE_PRESET= &&
        "${later[@]}" "$cmake" --build "$build_dir/reproduce/build" &&
        cd "$build_dir/reproduce/build" && "${later[@]}" "$cpack"
) >"$log" 2>&1; then
    cat "$log" >&2
    fail "the copy of the sources could not make its archive"
    finish
fi
for made in "$archive" "$archive.sha256"; do
    cmp "$build_dir/$made" "$build_dir/reproduce/build/$made" ||
        fail "$made is not reproducible: a copy of the sources built at another path, with" \
            "another umask, time zone, locale, time and environment made other bytes" \
            "($build_dir/reproduce/build/$made)"
done
for variation in "${not_applied[@]}"; do
    echo "not varied here: $variation"
done
finish
