#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The Debian package that cpack made beside the release archive, as dpkg
# reads it:
#   - its fields: Package car-report, the Architecture of the program it
#     holds, a Version that begins with the project's, no dependency, and
#     Built-Using naming the source package and version of the C library
#     that the compiler links (its libc.a);
#   - its files, each where Debian puts it: the archive's program itself,
#     byte for byte (so package.release-program checks it too), the build's
#     manual page compressed, the copyright with LICENSE's text under
#     Debian's name for it (Expat), a changelog of this version, the
#     notices of the libraries linked in (naming the GNU C Library, holding
#     the GCC Runtime Library Exception, which /usr/share/common-licenses
#     lacks), and nothing else but the lintian overrides;
#   - its md5sums, true of every file it holds.
#
# usage: deb.sh DEB PROGRAM VERSION
#        deb.sh --none-set-up   (fails: a Linux release build made no package)
#   DEB      the package
#   PROGRAM  the program of the release archive (its bin/ entry)
#   VERSION  the project's version
# READELF, CXX_COMPILER and MAN_PAGE (the build's page) come from the
# environment.
# shellcheck source=tests/e2e/init.sh
. "$(dirname "$0")/../e2e/init.sh" ""

deb=${1:?usage: deb.sh DEB PROGRAM VERSION}
if [[ $deb == --none-set-up ]]; then
    fail "this Linux release build set up no Debian package (CMakeLists.txt, packaging/deb/)"
    finish
fi
archived_program=${2:?usage: deb.sh DEB PROGRAM VERSION}
version=${3:?usage: deb.sh DEB PROGRAM VERSION}
package=car-report
page=${MAN_PAGE:?MAN_PAGE must name the manual page of the build}
readelf=${READELF:?READELF must name the readelf of the build (Debian package binutils)}
compiler=${CXX_COMPILER:?CXX_COMPILER must name the C++ compiler of the build}
for tool in dpkg-deb:dpkg dpkg-query:dpkg gzip:gzip md5sum:coreutils "$readelf":binutils; do
    require_tool "${tool%%:*}" "${tool#*:}"
done
[[ -f $deb ]] || framework_failure "there is no $deb: cpack makes it, in the package step of the workflow"

# The fields.
field() {
    dpkg-deb --field "$deb" "$1" || framework_failure "dpkg-deb cannot read the fields of $deb"
}
name=$(field Package)
[[ $name == "$package" ]] || fail "Package is '$name', not $package"
deb_version=$(field Version)
[[ $deb_version == "$version"* ]] || fail "Version is '$deb_version', which does not begin with $version"
depends=$(field Depends Pre-Depends Recommends)
[[ -z $depends ]] || fail "the package of a static program depends on others: $depends"
# The Architecture of the program inside: Debian's name for its ELF machine.
architecture=$(field Architecture)
machine=$("$readelf" --file-header "$archived_program") ||
    framework_failure "$readelf cannot read $archived_program"
machine=$(sed -n 's/^ *Machine: *//p' <<<"$machine")
case $machine in
*X86-64) expected_architecture=amd64 ;;
AArch64) expected_architecture=arm64 ;;
*) framework_failure "no Debian architecture known here for the machine '$machine': add it" ;;
esac
[[ $architecture == "$expected_architecture" ]] ||
    fail "Architecture is '$architecture', but the program is for $machine ($expected_architecture)"
# Built-Using: the source of the package that holds the compiler's libc.a.
libc=$("$compiler" -print-file-name=libc.a) || framework_failure "$compiler cannot name its libc.a"
libc=$(realpath "$libc")
owner=$(dpkg-query --search "$libc") || framework_failure "no Debian package holds $libc"
owner=${owner%%[:,]*}
format="\${source:Package} (= \${source:Version})"
source=$(dpkg-query --show --showformat="$format" "$owner") ||
    framework_failure "dpkg-query cannot say the source of $owner"
built_using=$(field Built-Using)
[[ $built_using == "$source" ]] ||
    fail "Built-Using is '$built_using', not '$source', the source of $libc that the compiler links"
[[ $(basename "$deb") == "${package}_${deb_version}_${architecture}.deb" ]] ||
    fail "the file $(basename "$deb") is not named ${package}_${deb_version}_${architecture}.deb"

# The files.
root=$work/root
dpkg-deb --extract "$deb" "$root" || framework_failure "dpkg-deb cannot unpack $deb"
dpkg-deb --control "$deb" "$work/control" || framework_failure "dpkg-deb cannot read the control files of $deb"
docs=usr/share/doc/$package
find "$root" ! -type d -printf '%P\n' | LC_ALL=C sort >"$work/files"
printf '%s\n' usr/bin/car_report "$docs/changelog.gz" "$docs/copyright" "$docs/THIRD-PARTY-NOTICES.gz" \
    "usr/share/lintian/overrides/$package" "usr/share/man/man1/$(basename "$page").gz" |
    LC_ALL=C sort >"$work/expected_files"
expect_bytes "the files of $(basename "$deb")" "$work/files" "$work/expected_files"

if [[ -f $root/usr/bin/car_report ]] && ! cmp -s "$root/usr/bin/car_report" "$archived_program"; then
    fail "usr/bin/car_report is not the program of the release archive, $archived_program"
fi
if gzip -dc "$root/usr/share/man/man1/$(basename "$page").gz" >"$work/page" 2>"$work/gzip.log"; then
    expect_bytes "the manual page" "$work/page" "$page" "the build's page, $page"
else
    fail "the manual page is not gzip: $(<"$work/gzip.log")"
fi
# The copyright names the license as Debian does and holds LICENSE's text:
# each line of it, a paragraph's empty lines written " .".
copyright=$root/$docs/copyright
grep -qx 'License: Expat' "$copyright" || fail "$docs/copyright names no 'License: Expat'"
sed -n '/^Permission/,$p' "$source_dir/LICENSE" | sed -e 's/^$/./' -e 's/^/ /' >"$work/license"
sed -n '/^ Permission/,$p' "$copyright" >"$work/copyright_license"
expect_bytes "the license in $docs/copyright" "$work/copyright_license" "$work/license" \
    "LICENSE, indented as a paragraph"
changelog=$(gzip -dc "$root/$docs/changelog.gz") || fail "$docs/changelog.gz is not gzip"
[[ $changelog == "$package ($deb_version) "* ]] ||
    fail "$docs/changelog.gz does not begin with this version, $package ($deb_version)"
notices=$(gzip -dc "$root/$docs/THIRD-PARTY-NOTICES.gz" | tr -s '[:space:]' ' ') ||
    fail "$docs/THIRD-PARTY-NOTICES.gz is not gzip"
for text in "GNU C Library" "GCC RUNTIME LIBRARY EXCEPTION" /usr/share/common-licenses/LGPL-2.1; do
    [[ $notices == *"$text"* ]] || fail "$docs/THIRD-PARTY-NOTICES.gz does not hold '$text'"
done

# The md5sums, of every file.
(cd "$root" && md5sum --check --quiet "$work/control/md5sums") ||
    fail "the md5sums of $(basename "$deb") do not hold for its files"
sed 's/^[0-9a-f]*  //' "$work/control/md5sums" | LC_ALL=C sort >"$work/summed"
expect_bytes "the files that md5sums lists" "$work/summed" "$work/expected_files"
finish
