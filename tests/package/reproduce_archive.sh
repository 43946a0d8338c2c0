#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Checks that what a package build makes is reproducible: the sources,
# copied to another path with new times, and built there with the same preset
# by a builder whose machine differs, make the same bytes, each package and
# its checksum file. The copy is the source archive unpacked, where the
# build made one, so that what it holds is shown to rebuild what ships, in a
# tree without git; else the sources as they stand, every file git tracks or
# does not ignore, edits not yet committed included. Either way the copy is
# the tree that was built, so a change is judged before its commit as after.
# The copy's build varies what a builder's machine varies:
#   - the build path (the copy);
#   - the builder: run as root, as CI runs, the copy is built by an
#     unprivileged user (nobody), so that a package that records its
#     builder's owner differs;
#   - the umask: the copy is built and packed under a strict one (0077),
#     then packed again under a loose one (0002), and both must match;
#   - the time zone (UTC+14);
#   - the locale (de_DE.UTF-8 where installed, else C.UTF-8);
#   - the time of the build (a year later, with faketime where it runs),
#     and the sources' file times;
#   - the environment (extra variables, another HOME);
#   - the order of directory entries, where disorderfs can mount the copy
#     (FUSE) with them shuffled.
# Each package's entries must also come in the order of their names,
# whatever order the file system listed them in. Every variation not applied
# here is named.
# Whatever fails, it says what and where to look: a copy that cannot build
# keeps its log, and a package that differs is kept, with diffoscope's
# summary of the difference where diffoscope is installed.
#
# usage: reproduce_archive.sh PRESET FROM PACKAGE...
#   PRESET   the configure preset of the build that made each PACKAGE
#   FROM     the source archive to copy, or git for the sources as they stand
#   PACKAGE  a file name in BUILD_DIR that cpack makes: .tar.gz, .zip or .deb
# SOURCE_DIR, BUILD_DIR, CMAKE_COMMAND and CPACK_COMMAND come from the
# environment. Needs tar, git to copy from git (skipped where the sources are
# not a git checkout), and setpriv where it runs as root; disorderfs and
# diffoscope where installed.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

usage="usage: reproduce_archive.sh PRESET FROM PACKAGE..."
preset=${1:?$usage}
from=${2:?$usage}
shift 2
packages=("$@")
((${#packages[@]} > 0)) || framework_failure "$usage"
build_dir=${BUILD_DIR:?BUILD_DIR must name the build}
cmake=${CMAKE_COMMAND:?CMAKE_COMMAND must name cmake}
cpack=${CPACK_COMMAND:?CPACK_COMMAND must name cpack}

require_tool tar tar
if [[ $from == git ]]; then
    require_tool git git
    own_git_checkout "$source_dir" ||
        skip "$source_dir is no git checkout of its own, and git tells the sources from what it ignores"
else
    [[ -f $from ]] || framework_failure "there is no source archive $from: cpack makes it"
fi
for package in "${packages[@]}"; do
    [[ -f $build_dir/$package ]] ||
        framework_failure "there is no $package in $build_dir: cpack makes it, in the package step of the workflow"
done

# usage: list_entries PACKAGE: prints its entries in the package's order:
# cmake lists a .tar.gz's and a .zip's, tar the files of a .deb.
list_entries() {
    case $1 in
    *.tar.gz | *.zip) "$cmake" -E tar tf "$build_dir/$1" ;;
    *.deb) dpkg-deb --fsys-tarfile "$build_dir/$1" | tar -t ;;
    *) framework_failure "no way to list the entries of $1" ;;
    esac
}

# The entries in the order of their names, by bytes.
not_applied=()
for package in "${packages[@]}"; do
    list_entries "$package" >"$work/entries" || framework_failure "cannot list the entries of $package"
    LC_ALL=C sort "$work/entries" >"$work/sorted"
    expect_bytes "the order of the entries of $package" "$work/entries" "$work/sorted" \
        "the entries sorted by name"
done

# The copy and its builds are the builder's, in a folder of this script's
# that the builder can reach whatever the umask its caller gave.
builder=()
reproduce=$work/reproduce
mkdir "$reproduce"
if ((EUID == 0)); then
    require_tool setpriv util-linux
    builder=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    chmod 0711 "$work"
else
    not_applied+=("the builder: only root can build as another user")
fi
copy=$reproduce/sources-at-another-path
mkdir -p "$copy" "$reproduce/home"
if [[ $from == git ]]; then
    files_as_they_stand "$source_dir" >"$work/files" ||
        framework_failure "git cannot list the files of $source_dir"
    tar -C "$source_dir" --files-from="$work/files" -cf - | tar -xmf - -C "$copy" ||
        framework_failure "cannot copy the sources of $source_dir"
else
    tar -xzmf "$from" -C "$copy" --strip-components=1
fi
((${#builder[@]} == 0)) || chown -R nobody "$reproduce"

locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    not_applied+=("the locale $locale, which is not installed; C.UTF-8 instead")
    locale=C.UTF-8
fi
# A clock a year ahead, where libfaketime can give one: it needs shared
# memory that the builder can write (/dev/shm).
later=()
if ! command -v faketime >/dev/null; then
    not_applied+=("the time of the build, but for the seconds between the two: faketime is missing (Debian package faketime)")
elif ! faked=$(cd "$reproduce" && "${builder[@]}" faketime -f +373d true 2>&1); then
    not_applied+=("the time of the build, but for the seconds between the two: faketime cannot run here: ${faked:-no reason given}")
else
    later=(faketime -f +373d)
fi

# What fails is kept beside the build, to look into: the copy's log, and
# each package that differs.
kept=$build_dir/not-reproduced
rm -rf "$kept"

# The order of directory entries, shuffled by disorderfs over the copy,
# where FUSE lets it mount: the builder reads the copy through it. It is
# unmounted before the work folder is removed.
sources=$copy
if ! command -v disorderfs >/dev/null; then
    not_applied+=("the order of directory entries: disorderfs is missing (Debian package disorderfs)")
else
    shuffled=$reproduce/shuffled
    mkdir "$shuffled"
    ((${#builder[@]} == 0)) || chown nobody "$shuffled"
    multi_user=()
    ((${#builder[@]} == 0)) || multi_user=(--multi-user=yes)
    if mounted=$(disorderfs "${multi_user[@]}" --shuffle-dirents=yes "$copy" "$shuffled" 2>&1); then
        trap 'fusermount -u "$shuffled" 2>/dev/null || umount "$shuffled" 2>/dev/null; rm -rf "$work"' EXIT
        sources=$shuffled
    else
        not_applied+=("the order of directory entries: disorderfs cannot mount here: ${mounted:-no reason given}")
    fi
fi

variations="at another path, by another user, under umask UMASK, with another time zone, locale, time and environment"
[[ $sources == "$copy" ]] || variations+=", with directory entries shuffled"

# The copy's build makes the packages alone, without these tests; cpack then
# packs them again, into a folder of their own, under the loose umask.
log=$reproduce/build.log
keep_log() {
    mkdir -p "$kept" && cp "$log" "$kept/build.log"
}
strict=$reproduce/build
loose=$reproduce/packed-again
if ! (
    cd "$sources"
    export TZ=Pacific/Kiritimati LANG=$locale LC_ALL=$locale HOME=$reproduce/home
    export CAR_REPORT_UNRELATED=1 GREETING="a variable no build should read"
    umask 0077
    "${builder[@]}" "${later[@]}" "$cmake" --preset "$preset" -B "$strict" \
        -DCAR_REPORT_PACKAGE_PRESET= &&
        "${builder[@]}" "${later[@]}" "$cmake" --build "$strict" &&
        cd "$strict" && "${builder[@]}" "${later[@]}" "$cpack" &&
        umask 0002 && "${builder[@]}" "${later[@]}" "$cpack" -B "$loose"
) >"$log" 2>&1; then
    keep_log
    tail -n 30 "$log" >&2
    fail "the copy of the sources (${from}) could not make its packages with the preset $preset;" \
        "its log, whose end is above, is $kept/build.log"
    finish
fi
for package in "${packages[@]}"; do
    for made in "$package" "$package.sha256"; do
        for umask in 0077 0002; do
            again=$strict/$made
            [[ $umask == 0002 ]] && again=$loose/$made
            if [[ ! -f $again ]]; then
                keep_log
                fail "the copy of the sources made no $made under umask $umask, though this build" \
                    "made it; its log is $kept/build.log"
                continue
            fi
            cmp -s "$build_dir/$made" "$again" && continue
            mkdir -p "$kept/umask-$umask"
            cp "$again" "$kept/umask-$umask/"
            fail "$made is not reproducible: a copy of the sources built ${variations/UMASK/$umask}" \
                "made other bytes ($kept/umask-$umask/$made)"
            if command -v diffoscope >/dev/null; then
                diffoscope --text=- --max-text-report-size=4000 "$build_dir/$made" "$again" >&2 || true
            else
                echo "(diffoscope, from the Debian package of that name, would show the difference)" >&2
            fi
        done
    done
done
echo "the copy of the sources was built ${variations/UMASK/0077 and packed again under 0002}"
for variation in "${not_applied[@]}"; do
    echo "not varied here: $variation"
done
finish
