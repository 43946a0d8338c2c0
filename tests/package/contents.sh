#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# The install tree unpacked from a release archive, whose program is PROGRAM
# (its bin/ entry): the files of an install and the notices, no more, the
# program without symbols, its manual page, the license and the README, whose
# relative links lead to documents beside it (check_install_tree). NM and
# MAN_PAGE come from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

check_install_tree "$(dirname "$(dirname "$program")")" "$program" notices
finish
