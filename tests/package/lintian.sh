#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# lintian, as Debian checks its own packages, finds nothing to say about the
# package at its most pedantic, informational tags shown: no tag at all. A
# tag that is wrong for this package is overridden in
# debian/car-report.lintian-overrides, with the reason above it; one that
# lintian no longer needs shows as unused-override.
#
# usage: lintian.sh DEB
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

deb=${1:?usage: lintian.sh DEB}
require_tool lintian lintian
[[ -f $deb ]] || framework_failure "there is no $deb: cpack makes it, in the package step of the workflow"

status=0
lintian --pedantic --display-info "$deb" >"$work/tags" 2>"$work/lintian.log" || status=$?
if [[ -s $work/tags ]]; then
    cat "$work/tags" >&2
    fail "lintian has the tags above for $(basename "$deb")"
elif ((status != 0)); then
    cat "$work/lintian.log" >&2
    framework_failure "lintian could not check $deb (status $status)"
fi
finish
