#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: the emulator of the
# windows-core preset, through which CTest lists and runs the tests.
# The Wine prefix is kept in the Windows cache folder, apart from the user's.
set -euo pipefail
cache=${TAVRO_WINDOWS_CACHE:-$HOME/.cache/tavro-windows}
export WINEPREFIX=${TAVRO_WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No window for the first start of the prefix and no dialog on a crash.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The 64-bit loader for the programs, which are 64-bit: with Debian's wine32
# installed as well (the installer needs it), the "wine" front end fails to
# start a 64-bit program that loads DLLs of its own ("could not load
# kernel32.dll"). TAVRO_WINE names another loader ("wine" for the 32-bit
# installer).
wine=${TAVRO_WINE:-}
if [ -z "$wine" ]; then
  if [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64
  else
    wine=$(command -v wine64 || command -v wine)
  fi
fi
# A new prefix is made by the "wine" front end where there is one: a prefix
# the 64-bit loader makes alone cannot run 32-bit programs later. Before the
# DLL folders below are on the path: with the MinGW runtime's 64-bit DLLs
# there, the prefix's 32-bit half is not set up.
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$WINEPREFIX"
  WINEPATH= "$(command -v wine || echo "$wine")" wineboot --init >/dev/null 2>&1 || true
fi
# The DLLs a program of the whole Windows build loads from outside its folder:
# Qt's, from the cache folder, and the MinGW runtime's (Wine's Z: is /).
# TAVRO_WINE_DLLS=none leaves them out, to show that a shipped folder holds
# all it needs.
if [ "${TAVRO_WINE_DLLS:-}" != none ]; then
  gcc_runtime=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix 2>/dev/null | tail -1)
  export WINEPATH="Z:$cache/prefix/bin;Z:$gcc_runtime;Z:/usr/x86_64-w64-mingw32/lib${WINEPATH:+;$WINEPATH}"
fi
exec "$wine" "$@"
