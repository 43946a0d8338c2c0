#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# debian/, from which Debian's tools make the package, holds to the project:
#   - debian/changelog's newest entry has the project's version (VERSION in
#     CMakeLists.txt's project()) and its release date
#     (CAR_REPORT_RELEASE_DATE), as dpkg-parsechangelog reads them; it is
#     signed by debian/control's Maintainer, and its distribution is one an
#     upload goes to, not UNRELEASED, since that version is released;
#   - debian/control's Description begins with the project's description
#     (DESCRIPTION in project());
#   - debian/copyright's Expat paragraph holds LICENSE's text, each line of
#     it, an empty line written " .".
# A release bumps the version and the date in CMakeLists.txt and adds a
# changelog entry (dch); a failure names both files.
#
# usage: debian.sh VERSION RELEASE_DATE DESCRIPTION
# SOURCE_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

usage="usage: debian.sh VERSION RELEASE_DATE DESCRIPTION"
version=${1:?$usage}
release_date=${2:?$usage}
description=${3:?$usage}
require_tool dpkg-parsechangelog dpkg-dev

changelog=$source_dir/debian/changelog
# usage: entry FIELD: the FIELD of debian/changelog's newest entry.
entry() {
    dpkg-parsechangelog -l "$changelog" -S "$1" ||
        framework_failure "dpkg-parsechangelog cannot read the $1 of debian/changelog"
}
entry_version=$(entry Version) || exit
[[ $entry_version == "$version" ]] ||
    fail "debian/changelog's newest entry is version $entry_version, but CMakeLists.txt's" \
        "project() is $version: add an entry (dch --newversion $version) or change CMakeLists.txt"
timestamp=$(entry Timestamp) || exit
entry_date=$(date -u -d "@$timestamp" +%F) || framework_failure "date cannot read $timestamp"
[[ $entry_date == "$release_date" ]] ||
    fail "debian/changelog's newest entry is dated $entry_date, but CMakeLists.txt's" \
        "CAR_REPORT_RELEASE_DATE is $release_date: change one to match the other"

maintainer=$(sed -n 's/^Maintainer: //p' "$source_dir/debian/control")
signer=$(entry Maintainer) || exit
[[ $signer == "$maintainer" ]] ||
    fail "debian/changelog's newest entry is signed by '$signer', not by debian/control's" \
        "Maintainer, '$maintainer': sign it as HACKING.md's Release says"
distribution=$(entry Distribution) || exit
[[ $distribution != UNRELEASED ]] ||
    fail "debian/changelog's newest entry, version $version, is UNRELEASED, but CMakeLists.txt" \
        "releases it: give it a distribution, as HACKING.md's Release says"

summary=$(sed -n 's/^Description: //p' "$source_dir/debian/control")
[[ $summary == "$description" ]] ||
    fail "debian/control's Description begins '$summary', but CMakeLists.txt's project() says" \
        "'$description': change one to match the other"

# The Expat paragraph's text, up to the next paragraph.
sed -n '/^Permission/,$p' "$source_dir/LICENSE" | sed -e 's/^$/./' -e 's/^/ /' >"$work/license"
awk '/^License: Expat$/ { inside = 1; next } inside && /^$/ { exit } inside' \
    "$source_dir/debian/copyright" >"$work/copyright_license"
before=$failures
expect_bytes "the Expat licence in debian/copyright" "$work/copyright_license" "$work/license" \
    "LICENSE, indented as a paragraph"
((failures == before)) || fail "debian/copyright's Expat paragraph is a copy of LICENSE: change it to match"
finish
