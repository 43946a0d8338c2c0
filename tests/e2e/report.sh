#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Run with nothing, the program prints the report, byte for byte, writes
# nothing to standard error and exits 0.
# MISSING_EMULATOR, if set, names the Debian package of the emulator that
# this cross build's program needs and that was not found.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

if [[ -n ${MISSING_EMULATOR:-} ]]; then
    skip "this cross build's program runs only under an emulator, and none was found" \
        "(Debian package $MISSING_EMULATOR)"
fi
run_report "${run[@]}"
finish
