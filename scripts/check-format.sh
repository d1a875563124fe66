#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it.
# Run `git ls-files '*.cpp' '*.h' | xargs clang-format -i` to format the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tracked sources in a git checkout; in an unpacked copy without git, every
# source outside the build trees.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h'
else
  find . \( -path ./build -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run -Werror
echo "format: every source is formatted"
