#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# lintian, as Debian checks its own packages, finds nothing to say about the
# package or its source package at its most pedantic, informational and
# experimental tags shown: no tag at all. A tag that is wrong for this
# package is overridden in debian/car-report.lintian-overrides, with the
# reason above it; one that lintian no longer needs shows as unused-override.
# One tag is let pass: debian/control's Standards-Version is the newest
# policy that Debian 13's lintian knows (4.7.2), as an upload, which goes to
# unstable, states; Debian 12's lintian, which knows 4.6.2 at most, calls it
# newer-standards-version. No one value is silent on both releases.
#
# usage: lintian.sh DEB|DSC...
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

(($# > 0)) || framework_failure "usage: lintian.sh DEB|DSC..."
require_tool lintian lintian
for package in "$@"; do
    [[ -f $package ]] ||
        framework_failure "there is no $package: cpack makes it, in the package step of the workflow"
    status=0
    lintian --pedantic --display-info --display-experimental "$package" >"$work/lintian.out" \
        2>"$work/lintian.log" || status=$?
    grep -v '^W: car-report source: newer-standards-version ' "$work/lintian.out" >"$work/tags" || true
    if [[ -s $work/tags ]]; then
        cat "$work/tags" >&2
        fail "lintian has the tags above for $(basename "$package")"
    elif ((status != 0)); then
        cat "$work/lintian.log" >&2
        framework_failure "lintian could not check $package (status $status)"
    fi
done
finish
