#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while, starting
# from its seed corpus in tests/fuzz/corpus/.
#   fuzz.sh [SECONDS]     each target runs SECONDS (default 30)
# A failing input is written to build/fuzz/tests/fuzz/crash-* (or timeout-*, oom-*);
# replay it with build/fuzz/tests/fuzz/<Target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake --preset fuzz -DTAVRO_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
