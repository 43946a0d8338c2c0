#!/usr/bin/env bash
# Checks that a release archive and its checksum file are reproducible: the
# files git tracks, copied to another path with new times, as a fresh clone
# has them, and built there with the same preset, make the same bytes.
#
# usage: reproduce_archive.sh PRESET ARCHIVE
#   PRESET   the configure preset of the build that made ARCHIVE
#   ARCHIVE  the archive's file name in BUILD_DIR
# SOURCE_DIR, BUILD_DIR, CMAKE_COMMAND and CPACK_COMMAND come from the
# environment. Needs git.
set -euo pipefail

preset=$1
archive=$2
source_dir=${SOURCE_DIR:?SOURCE_DIR must name the sources}
build_dir=${BUILD_DIR:?BUILD_DIR must name the build}
cmake=${CMAKE_COMMAND:?CMAKE_COMMAND must name cmake}
cpack=${CPACK_COMMAND:?CPACK_COMMAND must name cpack}

fail() {
    echo "FAIL [reproducible]: $*" >&2
    exit 1
}

command -v git >/dev/null || fail "git is missing (Debian package git)"
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
    fail "$source_dir is not a git checkout: the copy is of the files git tracks"
[[ -f $build_dir/$archive ]] ||
    fail "there is no $archive in $build_dir: cpack makes it, in the package step of the workflow"

work=$build_dir/reproduce
copy=$work/sources-at-another-path
rm -rf "$work"
mkdir -p "$copy"
(cd "$source_dir" && git ls-files -z | tar --null --files-from=- -cf -) | tar -xmf - -C "$copy"

# The copy's build makes the archive alone, without these tests.
log=$work/build.log
if ! (cd "$copy" &&
    "$cmake" --preset "$preset" -B "$work/build" -DCAR_REPORT_PACKAGE_PRESET= &&
    "$cmake" --build "$work/build" &&
    cd "$work/build" && "$cpack") >"$log" 2>&1; then
    cat "$log" >&2
    fail "the copy of the sources could not make its archive"
fi
for made in "$archive" "$archive.sha256"; do
    if ! cmp "$build_dir/$made" "$work/build/$made"; then
        fail "$made is not reproducible: a copy of the sources at another path made other bytes" \
            "($work/build/$made)"
    fi
done
echo "PASS [reproducible]: $archive and its checksum"
