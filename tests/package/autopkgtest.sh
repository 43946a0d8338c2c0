#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The package's as-installed tests (debian/tests/control) pass, run by
# autopkgtest, as Debian runs them: the source package's tests against the
# built package, installed in a fresh root of the build machine's Debian
# release, which mmdebstrap makes and autopkgtest's unshare runner enters,
# neither as root. A skipped test (77, as a missing locale) is no failure;
# a test that fails, or a package that cannot install, is.
#
# usage: autopkgtest.sh DEB DSC
#   DEB  the package, for this machine's architecture
#   DSC  its source package
# DEBIAN_MIRROR, from the environment, names the mirror (by default
# http://deb.debian.org/debian).
# Skipped where it cannot run: a package for another architecture, no user
# namespace (as in a chroot), a user without subordinate ids for the
# runner's namespace (/etc/subuid), or no way to Debian's packages.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

usage="usage: autopkgtest.sh DEB DSC"
deb=${1:?$usage}
dsc=${2:?$usage}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
require_tool autopkgtest autopkgtest
require_tool mmdebstrap mmdebstrap
require_tool newuidmap uidmap
for file in "$deb" "$dsc"; do
    [[ -f $file ]] || framework_failure "there is no $file: cpack makes it, in the package step of the workflow"
done
architecture=$(dpkg-deb --field "$deb" Architecture) ||
    framework_failure "dpkg-deb cannot read the fields of $deb"
here=$(dpkg --print-architecture)
[[ $architecture == "$here" ]] || skip "the package is for $architecture; this machine is $here"
# The kernel refuses a user namespace to a process in a chroot, for one.
namespace=$(unshare --user true 2>&1) || skip "no user namespace can be made here: $namespace"
user=$(id -un)
grep -qs "^$user:" /etc/subuid ||
    skip "$user has no subordinate ids in /etc/subuid for the runner's namespace" \
        "(usermod --add-subuids, as HACKING.md's Tools does for root)"
skip_unless_reachable "$mirror" "Debian's packages"

release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[[ -n $release ]] || framework_failure "/etc/os-release names no release (VERSION_CODENAME)"
if ! mmdebstrap --mode=unshare --variant=apt "$release" "$work/testbed.tar" "$mirror" \
    >"$work/mmdebstrap.log" 2>&1; then
    tail -n 20 "$work/mmdebstrap.log" >&2
    framework_failure "mmdebstrap cannot make a root of Debian $release for the tests"
fi

# 0: every test passed; 2: some were skipped, as their scripts said why.
status=0
autopkgtest --apt-upgrade --output-dir "$work/output" "$deb" "$dsc" -- \
    unshare --tarball "$work/testbed.tar" >"$work/autopkgtest.log" 2>&1 || status=$?
cat "$work/output/summary" 2>/dev/null || true
case $status in
0 | 2) ;;
4 | 6)
    tail -n 40 "$work/autopkgtest.log" >&2
    fail "autopkgtest: an as-installed test of $(basename "$deb") fails (debian/tests/control)"
    ;;
*)
    tail -n 40 "$work/autopkgtest.log" >&2
    framework_failure "autopkgtest could not run the tests of $(basename "$deb") (status $status)"
    ;;
esac
finish
