#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   test.sh            the format check, then all tests of the plain build (core and windows, headless)
#   test.sh --asan     the core tests again under address and undefined-behaviour sanitizers
#   --werror           (with either) compiler warnings are errors
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
preset=dev
werror=()
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    --werror) werror=(--werror) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
if [ "$preset" = dev ]; then
  bash scripts/check-format.sh
fi
bash scripts/build.sh "$preset" "${werror[@]}"
ctest --preset "$preset"
