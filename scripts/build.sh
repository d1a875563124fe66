#!/usr/bin/env bash
# Configures and builds into build/<name>.
#   build.sh [dev|asan|release] [--werror]
# --werror turns every compiler warning into an error (CI passes it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
werror=OFF
for arg in "$@"; do
  case "$arg" in
    --werror) werror=ON ;;
    *) preset="$arg" ;;
  esac
done
cmake --preset "$preset" -DTAVRO_WERROR="$werror" >/dev/null
cmake --build --preset "$preset"
