#!/usr/bin/env bash
# Cross-builds the Windows edition with the MinGW-w64 compilers and tests it
# under Wine.
#   windows.sh --core   the Qt-free parts (text, engine, notation, library,
#                       export, the command line) and their tests
# Installs what is missing with apt, builds GMP once into the cache folder
# ($TAVRO_WINDOWS_CACHE, by default ~/.cache/tavro-windows), configures the
# windows-core preset into build/windows-core, builds, runs the tests through
# Wine and prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --core ]; then
  echo "usage: $0 --core" >&2
  exit 2
fi
cache=${TAVRO_WINDOWS_CACHE:-$HOME/.cache/tavro-windows}
export TAVRO_WINDOWS_CACHE=$cache
jobs=${JOBS:-2}
step_start=$SECONDS
summary=()
step_done() {
  summary+=("$(printf '%-34s %4ds' "$1" $((SECONDS - step_start)))")
  step_start=$SECONDS
}

bash scripts/windows-deps.sh --core
step_done "tools and GMP (cached after once)"

# The first start of a Wine prefix takes a while; done here, not in a test.
scripts/wine-run.sh cmd /c exit 0 >/dev/null 2>&1 || true
# One Wine server for the whole run: one that quits between two tests cut a
# starting test off once ("wine client error: recvmsg: Connection reset").
export WINEPREFIX=$cache/wine
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
step_done "Wine prefix"

cmake --preset windows-core -DTAVRO_WINDOWS_PREFIX="$cache/prefix" >/dev/null
nice cmake --build --preset windows-core -j"$jobs"
step_done "cross build"

status=0
log=build/windows-core/ctest.log
ctest --preset windows-core -j"$jobs" >"$log" 2>&1 || status=$?
step_done "tests under Wine"

echo
echo "Windows core edition (x86_64-w64-mingw32, under $(wine --version 2>/dev/null || echo Wine)):"
printf '  %s\n' "${summary[@]}"
grep -E "tests passed|tests failed" "$log" | sed 's/^/  /'
sed -n '/The following tests did not run/,/^$/p; /The following tests FAILED/,$p' "$log" | sed 's/^/  /'
ls -l build/windows-core/bin/tavro-balance.exe | awk '{printf "  tavro-balance.exe: %d bytes\n", $5}'
exit $status
