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
#   - reuse: every file, which must say its copyright and licence in SPDX
#     lines (a comment, or a .license file beside it), as reuse reads them
# SOURCE_DIR (and BUILD_DIR for clang-tidy) come from the environment.
#
# Fails on a finding and when git lists no file to check; a broken harness
# (99) when a tool is missing, naming its Debian package; skipped where the
# sources are no git checkout of their own, as a tree unpacked from the
# source archive.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"

tool=${1:?usage: lint.sh clang-format|clang-tidy|shellcheck|reuse}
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
*) framework_failure "unknown linter: $tool" ;;
esac
test_name=lint.$tool

# Each of these tools comes in the Debian package of its own name.
for needed in git "$tool"; do
    require_tool "$needed" "$needed"
done

own_git_checkout . ||
    skip "$PWD is no git checkout of its own, and the linters check the files git tracks"
listed=$(git ls-files -- "${patterns[@]}")
[[ -n $listed ]] || framework_failure "git lists no file for $tool in $PWD (${patterns[*]})"
mapfile -t files <<<"$listed"
echo "$tool: ${#files[@]} files"
if [[ $tool == reuse ]]; then
    "${command[@]}" || fail "reuse finds files above that do not say their copyright and licence"
else
    "${command[@]}" "${files[@]}" || fail "$tool finds the faults above"
fi
finish
