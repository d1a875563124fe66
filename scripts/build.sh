#!/usr/bin/env bash
# Configures and builds into build/<name>. Usage: build.sh [dev|asan|release]
# Under CI (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset "$preset" -DTAVRO_WERROR="$werror" >/dev/null
cmake --build --preset "$preset"
