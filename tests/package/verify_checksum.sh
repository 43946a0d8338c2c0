#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Checks the checksum file beside a release archive, as a user checks a
# download: in the folder that holds both, `sha256sum -c ARCHIVE.sha256`
# verifies the archive, and fails on a copy with one byte appended.
#
# usage: verify_checksum.sh ARCHIVE
set -euo pipefail

archive=$1
name=$(basename "$archive")

fail() {
    echo "FAIL [checksum]: $*" >&2
    exit 1
}

command -v sha256sum >/dev/null || fail "sha256sum is missing (Debian package coreutils)"
[[ -f $archive ]] || fail "there is no $archive: cpack makes it, in the package step of the workflow"
[[ -f $archive.sha256 ]] || fail "there is no $name.sha256 beside $archive (CPACK_PACKAGE_CHECKSUM)"
(cd "$(dirname "$archive")" && sha256sum -c "$name.sha256") ||
    fail "$name.sha256 does not verify $name"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$archive" "$archive.sha256" "$work/"
printf x >>"$work/$name"
if (cd "$work" && sha256sum -c --status "$name.sha256" 2>/dev/null); then
    fail "$name.sha256 still verifies $name with a byte appended"
fi
echo "PASS [checksum]: $name.sha256"
