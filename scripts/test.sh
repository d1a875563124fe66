#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   test.sh            all tests of the plain build (core and windows, headless)
#   test.sh --asan     the core tests again under address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--asan" ]; then
  bash scripts/build.sh asan
  ctest --preset asan
else
  bash scripts/build.sh dev
  ctest --preset dev
fi
