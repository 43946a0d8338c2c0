#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The install tree unpacked from a release archive, whose program is PROGRAM
# (its bin/ entry): the program without symbols, its manual page, the
# license and the README, whose relative links lead to documents beside it.
# NM and MAN_PAGE come from the environment.
# shellcheck source=tests/e2e/init.sh
. "$(dirname "$0")/../e2e/init.sh"

check_install_tree "$(dirname "$(dirname "$program")")" "$program"
finish
