#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   test.sh            the format check, all tests of the plain build (core and windows, headless),
#                      then each fuzz target for 30 s (TAVRO_FUZZ_SECONDS changes that)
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
# The fuzz targets need clang; install-deps brings it, but a machine without it still tests.
if [ "$preset" = dev ] && command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh "${TAVRO_FUZZ_SECONDS:-30}"
fi
