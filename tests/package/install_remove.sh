#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Debian's install-and-remove test of the package (piuparts), in a fresh
# chroot of a Debian release: apt installs it, its program prints the
# report, man finds its page, and a purge leaves no file of it behind.
#
# usage: install_remove.sh DEB RELEASE
#   DEB      the package, for this machine's architecture
#   RELEASE  the Debian release of the chroot (bookworm, trixie)
# DEBIAN_MIRROR, from the environment, names the mirror (by default
# http://deb.debian.org/debian).
# Skipped where it cannot run: not as root, a package for another
# architecture, or no way to Debian's packages.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

deb=${1:?usage: install_remove.sh DEB RELEASE}
release=${2:?usage: install_remove.sh DEB RELEASE}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

((EUID == 0)) || skip "piuparts makes its chroot as root, and this runs as user $EUID"
require_tool piuparts piuparts
# Debian 13's piuparts only recommends the tool that makes its chroot.
require_tool debootstrap debootstrap
require_tool dpkg-deb dpkg
[[ -f $deb ]] || framework_failure "there is no $deb: cpack makes it, in the package step of the workflow"
architecture=$(dpkg-deb --field "$deb" Architecture) ||
    framework_failure "dpkg-deb cannot read the fields of $deb"
here=$(dpkg --print-architecture)
[[ $architecture == "$here" ]] || skip "the package is for $architecture; this machine is $here"
# The mirror answers, or the chroot cannot be made.
skip_unless_reachable "$mirror" "Debian's packages"

# What runs in the chroot: man-db before the chroot is recorded, as a user
# has it; then, with the package installed, its program and its page.
scripts=$work/scripts
mkdir "$scripts"
cat >"$scripts/post_setup_man-db" <<'EOF'
#!/bin/sh
set -e
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends man-db
EOF
report=$(base64 --wrap=0 "$expected_report")
cat >"$scripts/post_install_car-report" <<EOF
#!/bin/sh
set -e
echo '$report' | base64 -d >/tmp/expected_report
car_report >/tmp/actual_report
if ! cmp /tmp/expected_report /tmp/actual_report; then
    echo "car_report, installed from the package, does not print $report_source" >&2
    exit 1
fi
rm /tmp/expected_report /tmp/actual_report
page=\$(man -w car_report)
if [ "\$page" != /usr/share/man/man1/car_report.1.gz ] || ! gzip -t "\$page"; then
    echo "man finds '\$page' for car_report, not /usr/share/man/man1/car_report.1.gz in gzip" >&2
    exit 1
fi
EOF
chmod +x "$scripts"/*

if ! piuparts --distribution="$release" --mirror="$mirror" --scriptsdir="$scripts" \
    --log-file="$work/piuparts.log" "$deb" >/dev/null 2>&1; then
    tail -n 40 "$work/piuparts.log" >&2
    fail "piuparts: $(basename "$deb") does not install, run and purge cleanly in Debian $release"
fi
finish
