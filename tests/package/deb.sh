#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The Debian package that cpack made beside the release archive, as dpkg
# reads it:
#   - its fields: Package car-report, the Architecture of the program it
#     holds, a Version that begins with the project's, no dependency, and
#     Built-Using naming the source package and version of the C library
#     that Debian's security team ships for this machine's release, that of
#     the installed libc6-dev, whatever the program's processor;
#   - its files: those of the release archive, no more and no fewer, each
#     where Debian's layout, as debhelper applies it, places it, as the
#     archive has it (the program byte for byte, so package.release-program
#     checks it too) or compressed; the copyright, debian/copyright; the
#     notices of the libraries linked in, naming the GNU C Library and
#     holding the GCC Runtime Library Exception, which
#     /usr/share/common-licenses lacks; a changelog of this version; the
#     lintian overrides; and nothing else;
#   - its md5sums, true of every file it holds;
#   - beside it, the build records of dpkg-buildpackage: its .changes, and
#     its .buildinfo, which names the package with its SHA-256.
#
# usage: deb.sh DEB PROGRAM VERSION
#        deb.sh --none-set-up   (fails: a Linux release build made no package)
#   DEB      the package
#   PROGRAM  the program of the release archive (its bin/ entry)
#   VERSION  the project's version
# READELF and CXX_COMPILER come from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

deb=${1:?usage: deb.sh DEB PROGRAM VERSION}
if [[ $deb == --none-set-up ]]; then
    fail "this Linux release build set up no Debian package (cmake/packaging.cmake, packaging/deb.cmake)"
    finish
fi
archived_program=${2:?usage: deb.sh DEB PROGRAM VERSION}
version=${3:?usage: deb.sh DEB PROGRAM VERSION}
package=car-report
readelf=${READELF:?READELF must name the readelf of the build (Debian package binutils)}
compiler=${CXX_COMPILER:?CXX_COMPILER must name the C++ compiler of the build}
for tool in dpkg-deb:dpkg dpkg-query:dpkg dpkg-architecture:dpkg-dev gzip:gzip md5sum:coreutils \
    "$readelf":binutils; do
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
# The Architecture of the program inside: dpkg's GNU type for it is the
# compiler's target, and its word size and byte order are the program's.
architecture=$(field Architecture)
target=$("$compiler" -dumpmachine) || framework_failure "$compiler cannot name its target"
arch_facts=$(dpkg-architecture -a "$architecture" -qDEB_HOST_GNU_TYPE 2>/dev/null &&
    dpkg-architecture -a "$architecture" -qDEB_HOST_ARCH_BITS 2>/dev/null &&
    dpkg-architecture -a "$architecture" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null) ||
    fail "Architecture is '$architecture', which dpkg-architecture does not know"
header=$("$readelf" --file-header "$archived_program") ||
    framework_failure "$readelf cannot read $archived_program"
class=$(sed -n 's/^ *Class: *ELF//p' <<<"$header")
endian=$(sed -n 's/^ *Data: .* \([a-z]*\) endian$/\1/p' <<<"$header")
program_facts=$(printf '%s\n' "$target" "$class" "$endian")
[[ $arch_facts == "$program_facts" ]] ||
    fail "Architecture is '$architecture' (${arch_facts//$'\n'/, }), but the program is for $target," \
        "ELF$class, $endian endian"
# Built-Using: the source of the C library that Debian's security team ships
# for this machine's release, which every Linux release program embeds,
# whatever its processor: that of the installed libc6-dev, this machine's own.
here=$(dpkg --print-architecture) || framework_failure "dpkg cannot name this machine's architecture"
source=$(dpkg-query --show --showformat="\${source:Package} (= \${source:Version})" "libc6-dev:$here") ||
    framework_failure "dpkg-query cannot say the source of libc6-dev"
built_using=$(field Built-Using)
[[ $built_using == "$source" ]] ||
    fail "Built-Using is '$built_using', not '$source', the source of the installed libc6-dev:" \
        "the program embeds another C library than Debian's current one for this release"
[[ $(basename "$deb") == "${package}_${deb_version}_${architecture}.deb" ]] ||
    fail "the file $(basename "$deb") is not named ${package}_${deb_version}_${architecture}.deb"

# The files: each file of the archive's install tree (install_tree, the
# one list), where Debian's layout places it, as debhelper applies it from
# debian/: the program byte for byte; the documents in a folder named after
# the package; the manual page compressed, and each document of 4 KiB or
# more (dh_compress); LICENSE as the copyright file (debian/copyright); the
# notices as their Debian variant. And the package's own: the changelog and
# the lintian overrides.
root=$work/root
dpkg-deb --extract "$deb" "$root" || framework_failure "dpkg-deb cannot unpack $deb"
dpkg-deb --control "$deb" "$work/control" || framework_failure "dpkg-deb cannot read the control files of $deb"
archive_root=$(dirname "$(dirname "$archived_program")")
docs=usr/share/doc/$package
install_tree "$(basename "$archived_program")" notices >"$work/install_tree"
{
    while IFS= read -r installed; do
        case $installed in
        bin/*) echo "usr/$installed as-installed $installed" ;;
        share/man/*) echo "usr/$installed.gz gzip $installed" ;;
        share/doc/car_report/LICENSE) echo "$docs/copyright copyright $installed" ;;
        share/doc/car_report/THIRD-PARTY-NOTICES) echo "$docs/${installed##*/}.gz debian-notices $installed" ;;
        share/doc/car_report/*)
            size=$(wc -c <"$archive_root/$installed") ||
                framework_failure "cannot read the archive's $installed"
            if ((size >= 4096)); then
                echo "$docs/${installed##*/}.gz gzip $installed"
            else
                echo "$docs/${installed##*/} as-installed $installed"
            fi
            ;;
        *) echo "usr/$installed as-installed $installed" ;;
        esac
    done <"$work/install_tree"
    echo "$docs/changelog.gz changelog -"
    echo "usr/share/lintian/overrides/$package lintian-overrides -"
} | LC_ALL=C sort >"$work/placed"
cut -d ' ' -f 1 "$work/placed" >"$work/expected_files"
find "$root" ! -type d -printf '%P\n' >"$work/found" || framework_failure "cannot list $root"
LC_ALL=C sort "$work/found" >"$work/files"
expect_bytes "the list of files of $(basename "$deb")" "$work/files" "$work/expected_files" \
    "the installed files (install_tree in tests/shared/project.sh) as Debian lays them out (debian/rules)"
while read -r place how installed; do
    [[ -f $root/$place ]] || continue
    case $how in
    as-installed)
        cmp -s "$root/$place" "$archive_root/$installed" ||
            fail "$place is not the archive's $installed, byte for byte"
        ;;
    gzip)
        if gzip -dc "$root/$place" >"$work/unpacked" 2>"$work/gzip.log"; then
            expect_bytes "$place, uncompressed," "$work/unpacked" "$archive_root/$installed" \
                "the archive's $installed"
        else
            fail "$place is not gzip: $(<"$work/gzip.log")"
        fi
        ;;
    debian-notices)
        # The Debian variant, which points into /usr/share/common-licenses,
        # as this build wrote it from the same link.
        if gzip -dc "$root/$place" >"$work/unpacked" 2>"$work/gzip.log"; then
            expect_bytes "$place, uncompressed," "$work/unpacked" \
                "${BUILD_DIR:?BUILD_DIR must name the build}/notices/debian/THIRD-PARTY-NOTICES" \
                "the notices' Debian variant (packaging/notices/)"
        else
            fail "$place is not gzip: $(<"$work/gzip.log")"
        fi
        ;;
    copyright)
        cmp -s "$root/$place" "$source_dir/debian/copyright" ||
            fail "$place is not debian/copyright, byte for byte"
        ;;
    lintian-overrides)
        cmp -s "$root/$place" "$source_dir/debian/$package.lintian-overrides" ||
            fail "$place is not debian/$package.lintian-overrides, byte for byte"
        ;;
    esac
done <"$work/placed"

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
expect_bytes "the list of files in md5sums" "$work/summed" "$work/expected_files"

# The build records beside it.
stem=${deb%.deb}
[[ -f $stem.changes ]] || fail "there is no $(basename "$stem").changes beside $(basename "$deb")"
if [[ ! -f $stem.buildinfo ]]; then
    fail "there is no $(basename "$stem").buildinfo beside $(basename "$deb")"
else
    sum=$(sha256sum "$deb") || framework_failure "sha256sum cannot read $deb"
    grep -qE "^ ${sum%% *} [0-9]+ $(basename "$deb")\$" "$stem.buildinfo" ||
        fail "$(basename "$stem").buildinfo does not name $(basename "$deb") with its SHA-256"
fi
finish
