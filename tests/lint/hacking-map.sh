#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The car_report developers
# SPDX-License-Identifier: MIT
#
# HACKING.md's map names every file of cmake/, the build's shared scripts,
# which no folder name explains: each by its name in a code span, as
# `release_build.cmake` or `toolchains/linux.cmake`, its path under cmake/.
# SOURCE_DIR comes from the environment.
# shellcheck source=tests/shared/init.sh
. "$(dirname "$0")/../shared/init.sh"
# shellcheck source=tests/shared/project.sh
. "$(dirname "$0")/../shared/project.sh"

require_tool git git
own_git_checkout "$source_dir" || skip "$source_dir is no git checkout of its own, whose files git lists"
scripts=$(files_as_they_stand "$source_dir" | sed -n 's|^cmake/||p') ||
    framework_failure "git cannot list the files of $source_dir"
[[ -n $scripts ]] || framework_failure "git lists no file under cmake/"
map=$(<"$source_dir/HACKING.md")
while IFS= read -r script; do
    [[ $map == *"\`$script\`"* || $map == *"\`cmake/$script\`"* ]] ||
        fail "HACKING.md's map does not name cmake/$script: add \`$script\` to its row"
done <<<"$scripts"
finish
