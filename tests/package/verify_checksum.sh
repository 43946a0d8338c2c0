#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Checks the checksum file beside a release archive or package, as a user
# checks a download: in the folder that holds both, `sha256sum -c
# FILE.sha256` verifies the file, and fails on a copy with one byte appended.
#
# usage: verify_checksum.sh FILE
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

file=${1:?usage: verify_checksum.sh FILE}
name=$(basename "$file")
require_tool sha256sum coreutils
[[ -f $file ]] || framework_failure "there is no $file: cpack makes it, in the package step of the workflow"
if [[ ! -f $file.sha256 ]]; then
    fail "there is no $name.sha256 beside $file"
    finish
fi
(cd "$(dirname "$file")" && sha256sum -c "$name.sha256") || fail "$name.sha256 does not verify $name"

cp "$file" "$file.sha256" "$work/"
printf x >>"$work/$name"
if (cd "$work" && sha256sum -c --status "$name.sha256" 2>/dev/null); then
    fail "$name.sha256 still verifies $name with a byte appended"
fi
finish
