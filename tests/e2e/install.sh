#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# `cmake --install --strip` into a new prefix installs the files of an
# install, no more (install_tree): the program without its symbols, its
# manual page, the license and the README, whose relative links lead to
# documents installed beside it, and the notices where the build makes them;
# the installed program prints the report. CMAKE_COMMAND and BUILD_DIR (the
# build of PROGRAM), NM, MAN_PAGE, and INSTALLS_NOTICES=1 where the build
# installs the notices, come from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"
program_under_test "$@"

prefix=$work/prefix
require_tool "${CMAKE_COMMAND:-cmake}" cmake
"${CMAKE_COMMAND:-cmake}" --install "${BUILD_DIR:?BUILD_DIR must name the build}" \
    --strip --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; finish; }
installed=$prefix/bin/$(basename "$program")
[[ -x $installed ]] || { fail "no program installed as bin/$(basename "$program")"; finish; }
run_report "${emulator[@]}" "$installed"
check_install_tree "$prefix" "$installed" "${INSTALLS_NOTICES:+notices}"
finish
