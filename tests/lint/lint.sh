#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# Runs one linter on the files of its kind that git lists in the sources.
#
# usage: lint.sh clang-format|clang-tidy|shellcheck|reuse
#   - clang-format: the C and C++ sources, with the repository's .clang-format
#   - clang-tidy: the C++ sources of the program and its tests, with the
#     repository's .clang-tidy and BUILD_DIR's compile commands; not the
#     canaries, which are faulty on purpose
#   - shellcheck: the shell scripts, CI's among them, with the files they
#     source and the repository's .shellcheckrc
#   - reuse: every file, which must say its copyright and licence as the
#     REUSE specification asks (a comment, or a .license file beside it)
# SOURCE_DIR (and BUILD_DIR for clang-tidy) come from the environment.
#
# Fails on a finding, when git lists no file to check, and when a tool is
# missing, naming its Debian package; skipped where the sources are no git
# checkout of their own, as a tree unpacked from the source archive.
set -euo pipefail

tool=$1
cd "${SOURCE_DIR:?SOURCE_DIR must name the sources}"

case $tool in
clang-format)
    patterns=('*.cpp' '*.hpp' '*.c')
    command=(clang-format --dry-run --Werror)
    ;;
clang-tidy)
    patterns=('vehicle/*.cpp' 'app/*.cpp' 'tests/*.cpp' ':!tests/canaries/')
    command=(clang-tidy --quiet -p "${BUILD_DIR:?BUILD_DIR must name the build}")
    ;;
shellcheck)
    patterns=('*.sh' .ci/run)
    command=(shellcheck --external-sources)
    ;;
reuse)
    # It lists the files itself, all those git does not ignore.
    patterns=(.)
    command=(reuse lint)
    ;;
*)
    echo "lint: unknown linter: $tool" >&2
    exit 2
    ;;
esac

# Each of these tools comes in the Debian package of its own name.
for needed in git "$tool"; do
    if ! command -v "$needed" >/dev/null; then
        echo "lint: $needed is missing (Debian package $needed)" >&2
        exit 1
    fi
done

top=$(git rev-parse --show-toplevel 2>/dev/null) || true
if [[ $top != "$PWD" ]]; then
    echo "SKIP [lint]: $PWD is no git checkout of its own, and the linters check the files git tracks"
    exit 77
fi
listed=$(git ls-files -- "${patterns[@]}")
if [[ -z $listed ]]; then
    echo "lint: git lists no file for $tool in $SOURCE_DIR (${patterns[*]})" >&2
    exit 1
fi
mapfile -t files <<<"$listed"
echo "$tool: ${#files[@]} files"
if [[ $tool == reuse ]]; then
    "${command[@]}"
else
    "${command[@]}" "${files[@]}"
fi
