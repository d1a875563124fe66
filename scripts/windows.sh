#!/usr/bin/env bash
# Cross-builds the Windows edition with the MinGW-w64 compilers and tests it
# under Wine.
#   windows.sh          the whole program: GMP and Qt built once into the cache
#                       folder, tavro.exe and tavro-balance.exe, the core and
#                       window tests under Wine, tavro-balance.exe against the
#                       Linux build, the portable zip and the installer (which
#                       is installed and uninstalled silently under Wine), and
#                       a screenshot of the window under Wine; all in
#                       build/windows/
#   windows.sh --core   the Qt-free parts (text, engine, notation, library,
#                       export, messages, the command line) and their tests
# Installs what is missing with apt; the cache folder is $TAVRO_WINDOWS_CACHE,
# by default ~/.cache/tavro-windows. Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
case "${1:-}" in
  --core) mode=core ;;
  "") mode=full ;;
  *)
    echo "usage: $0 [--core]" >&2
    exit 2
    ;;
esac
cache=${TAVRO_WINDOWS_CACHE:-$HOME/.cache/tavro-windows}
export TAVRO_WINDOWS_CACHE=$cache
# Wine names Unix files in the locale's encoding: UTF-8, for the folders with
# Chinese names below.
export LC_ALL=C.UTF-8
prefix=$cache/prefix
jobs=${JOBS:-2}
step_start=$SECONDS
summary=()
step_done() {
  summary+=("$(printf '%-40s %5ds' "$1" $((SECONDS - step_start)))")
  step_start=$SECONDS
}
# The steps' times, the tests' result (from $log) and the files made.
print_summary() {
  local title=$1
  shift
  echo
  echo "$title (x86_64-w64-mingw32, under $(wine --version 2>/dev/null || echo Wine)):"
  printf '  %s\n' "${summary[@]}"
  grep -E "tests passed|tests failed" "$log" | sed 's/^/  /'
  sed -n '/The following tests did not run/,/^$/p; /The following tests FAILED/,$p' "$log" | sed 's/^/  /'
  ls -l "$@" 2>/dev/null | awk '{printf "  %s: %d bytes\n", $9, $5}'
}
status=0
# Notes a failed check without stopping the steps after it.
fail() {
  echo "FAILED: $*" >&2
  summary+=("FAILED: $*")
  status=1
}

if [ $mode = core ]; then
  bash scripts/windows-deps.sh --core
  step_done "tools and GMP (cached after once)"
else
  bash scripts/windows-deps.sh
  # NSIS makes a 32-bit installer: Wine runs it with wine32 (i386 multiarch),
  # which must be there before the Wine prefix is made.
  if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends wine32:i386
    rm -rf "$cache/wine"
  fi
  step_done "tools, GMP and Qt (cached after once)"
fi

# The first start of a Wine prefix takes a while; done here, not in a test.
scripts/wine-run.sh cmd /c exit 0 >/dev/null 2>&1 || true
# One Wine server for the whole run: one that quits between two tests cut a
# starting test off once ("wine client error: recvmsg: Connection reset").
export WINEPREFIX=$cache/wine
wineserver -p 2>/dev/null || true  # one may be running already
trap 'wineserver -k 2>/dev/null || true' EXIT
step_done "Wine prefix"

if [ $mode = core ]; then
  cmake --preset windows-core -DTAVRO_WINDOWS_PREFIX="$prefix" >/dev/null
  nice cmake --build --preset windows-core -j"$jobs"
  step_done "cross build"
  # A test program that Wine fails to start now and then on a loaded machine
  # (7 of 860 once, each passing when run again) gets two more tries.
  log=build/windows-core/ctest.log
  ctest --preset windows-core -j"$jobs" --repeat until-pass:3 >"$log" 2>&1 || status=$?
  step_done "tests under Wine"
  print_summary "Windows core edition" build/windows-core/bin/tavro-balance.exe
  exit $status
fi

# ---- The whole program ------------------------------------------------------
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
need=()
for p in nsis zip xvfb xauth xdotool xclip x11-apps imagemagick openbox qt6-translations-l10n fonts-liberation \
  fonts-arphic-uming fonts-noto-cjk; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi
# Wine has no Chinese face and no Times New Roman of its own: give its prefix
# the faces the Linux edition draws with (a Windows system has SimSun and
# Times New Roman, which the program prefers).
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
for f in /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf \
  /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc; do
  [ -f "$f" ] && cp -u "$f" "$fonts/"
done

# Windows smooths screen fonts (ClearType) as it comes; a new Wine prefix does
# not, and Wine then draws outline faces unhinted in one bit, losing thin
# strokes and small dots ("." ":" of the links, the strip's "O"). The prefix
# is set as Windows comes.
for setting in "FontSmoothing REG_SZ 2" "FontSmoothingType REG_DWORD 2" \
  "FontSmoothingGamma REG_DWORD 1400" "FontSmoothingOrientation REG_DWORD 1"; do
  read -r name type value <<<"$setting"
  scripts/wine-run.sh reg add 'HKCU\Control Panel\Desktop' /v "$name" /t "$type" /d "$value" /f >/dev/null 2>&1 ||
    fail "the Wine prefix's font smoothing could not be set"
done

cmake --preset windows >/dev/null
nice cmake --build --preset windows -j"$jobs"
step_done "cross build (tavro.exe, tavro-balance.exe, tests)"
out=build/windows
bin=$out/bin
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $out/CMakeCache.txt)

log=$out/ctest.log
ctest --preset windows -j"$jobs" --repeat until-pass:3 >"$log" 2>&1 || fail "tests under Wine (see $log)"
step_done "core tests under Wine"

# tavro-balance.exe answers as the Linux program does, byte for byte, in
# every form: the README's table and a file of a few hundred equations
# (balanced, failed, ionic, with conditions and marks).
linux=build/release/bin/tavro-balance
if [ ! -x $linux ]; then
  cmake --preset release >/dev/null
  nice cmake --build --preset release -j"$jobs" --target tavro-balance
fi
printf '%s\n' 'fe+o2=fe3o4' 'Fe3++e=Fe2+' 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O' 'CuSO4.5H2O=CuSO4+H2O' \
  '2KClO3=2KCl+3O2/g{2}{MnO2}{△}' >$out/readme-equations.txt
compared=0
for input in $out/readme-equations.txt tests/windows/equations.txt; do
  for options in "" "--format=text" "--format=latex" "--format=html" "--format=json --explain --masses --redox" \
    "--coefficients"; do
    # shellcheck disable=SC2086  # the options are words
    $linux --lang=zh $options <"$input" >$out/linux.out 2>/dev/null || true
    # shellcheck disable=SC2086
    scripts/wine-run.sh $bin/tavro-balance.exe --lang=zh $options <"$input" 2>/dev/null | tr -d '\r' \
      >$out/windows.out || true
    if cmp -s $out/linux.out $out/windows.out; then
      compared=$((compared + 1))
    else
      fail "tavro-balance.exe $options < $input differs from the Linux build"
      diff $out/linux.out $out/windows.out | head -5 >&2 || true
    fi
  done
done
step_done "tavro-balance.exe = Linux ($compared runs)"

# The portable folder: the programs, the DLLs they load (found by following
# their imports through Qt's and the MinGW runtime's folders), Qt's plug-ins
# and Chinese translations, the help and the starter library beside the
# executable, where a portable copy keeps its library.
stage=$out/tavro-$version-win64
rm -rf "$stage"
mkdir -p "$stage"/{platforms,styles,imageformats,translations}
cp $bin/tavro.exe $bin/tavro-balance.exe "$stage/"
cp "$prefix"/plugins/platforms/qwindows.dll "$stage/platforms/"
cp "$prefix"/plugins/styles/*.dll "$stage/styles/"
cp "$prefix"/plugins/imageformats/*.dll "$stage/imageformats/"
cp -r "$prefix"/plugins/iconengines "$stage/" 2>/dev/null || true
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"
cp -r resources/help "$stage/help"
cp $out/resources/Tavro.qdb "$stage/Tavro.qdb"
gcc_runtime=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | tail -1)
dll_dirs=("$prefix/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)
queue=("$stage"/*.exe "$stage"/*/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        queue+=("$stage/$dll")
        break
      fi
    done  # not found: a DLL of Windows itself
  done
done
rm -f "$out/tavro-$version-win64.zip"
(cd $out && zip -qr "tavro-$version-win64.zip" "tavro-$version-win64")
step_done "portable zip"

# The portable copy runs from its own folder alone (no Qt or runtime folder on
# the path) and keeps its library beside itself.
TAVRO_WINE_DLLS=none scripts/wine-run.sh "$stage/tavro-balance.exe" --library="$stage/Tavro.qdb" \
  'Zn+\ls\=ZnSO4+H2' | tr -d '\r' | grep -q $'^Zn+H2SO4=ZnSO4+H2\t' ||
  fail "the portable tavro-balance.exe does not run from its folder"

# The installer: under Program Files as an install tree (bin\ with the
# programs, share\tavro\ with the help and the starter library, which a new
# user's "%APPDATA%\Tavro\Tavro.qdb" starts from), a Start-menu entry and an
# uninstaller.
makensis -V2 -DVERSION="$version" -DSTAGE="$root/$stage" -DOUTFILE="$root/$out/tavro-$version-setup.exe" \
  resources/windows/tavro.nsi >/dev/null
program_files=$WINEPREFIX/drive_c/Program\ Files/Tavro
# The library a program keeps in %APPDATA%\Tavro, and its removal.
appdata_library() { find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tavro/Tavro.qdb'; }
remove_appdata_library() { appdata_library | while read -r f; do rm -f "$f"; done; }
TAVRO_WINE=wine scripts/wine-run.sh "$out/tavro-$version-setup.exe" /S || fail "the installer failed"
[ -f "$program_files/bin/tavro.exe" ] && [ -f "$program_files/share/tavro/Tavro.qdb" ] &&
  [ -f "$program_files/uninstall.exe" ] || fail "the installer did not install"
remove_appdata_library
TAVRO_WINE_DLLS=none scripts/wine-run.sh "$program_files/bin/tavro-balance.exe" 'Zn+\ls\=ZnSO4+H2' |
  tr -d '\r' | grep -q $'^Zn+H2SO4=ZnSO4+H2\t' || fail "the installed tavro-balance.exe does not balance with its library"
[ -n "$(appdata_library)" ] || fail "the installed program made no library in %APPDATA%\\Tavro"
TAVRO_WINE=wine scripts/wine-run.sh "$program_files/uninstall.exe" /S _?="$(winepath -w "$program_files")" ||
  fail "the uninstaller failed"
# The uninstaller finishes in the background.
for _ in $(seq 20); do [ -e "$program_files/bin/tavro.exe" ] && sleep 1; done
[ ! -e "$program_files/bin/tavro.exe" ] || fail "the uninstaller left the program"
step_done "installer: silent install and uninstall"

# A portable copy in a folder whose name holds Chinese and a space, as
# under C:\Users\张三.
portable_copy() {
  chattr -i "$1" 2>/dev/null || true  # left immutable by a run that stopped halfway
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  cp -r "$stage" "$1"
}

# A portable copy in a folder that may not be written keeps its library in
# %APPDATA%\Tavro, started from the copy beside the executable. Root may
# write any folder whatever its modes: the file system's immutable flag
# stops it.
readonly_copy="$WINEPREFIX/drive_c/只读 文件夹/Tavro"
portable_copy "$readonly_copy"
remove_appdata_library
if chattr +i "$readonly_copy" 2>/dev/null; then
  # With a Chinese condition among the arguments, which Windows hands a
  # program in the ANSI code page unless it asks for them wide.
  equations=('Zn+\ls\=ZnSO4+H2' '2KClO3=2KCl+3O2{2}{点燃}')
  TAVRO_WINE_DLLS=none scripts/wine-run.sh "$readonly_copy/tavro-balance.exe" --format=text "${equations[@]}" |
    tr -d '\r' >$out/windows.out || true
  $linux --format=text --library="$stage/Tavro.qdb" "${equations[@]}" >$out/linux.out || true
  cmp -s $out/linux.out $out/windows.out ||
    fail "the copy in a read-only folder does not balance with its library: $(tr '\n' ' ' <$out/windows.out)"
  [ -n "$(appdata_library)" ] || fail "the copy in a read-only folder made no library in %APPDATA%\\Tavro"
  chattr -i "$readonly_copy"
  step_done "read-only folder: library in %APPDATA%"
else
  summary+=("read-only folder: not checked (this file system has no immutable flag)")
fi

# The window under Wine, driven as a person drives it: an equation typed and
# balanced, a formula with a Chinese name added to the library and saved,
# and an equation balanced with its shortcut word.
shot=$out/screenshot-windows.png
window_copy="$WINEPREFIX/drive_c/用户 张三/Tavro"
portable_copy "$window_copy"
rm -f "$shot"
if xvfb-run -a -s "-screen 0 1024x700x24" tests/windows/drive-window.sh "$window_copy" "$root/$shot" \
  >$out/window.out; then
  [ "$(cat $out/window.out)" = $'2 2 3\n1 6 1 3 3' ] ||
    fail "the window balanced wrongly under Wine: $(tr '\n' ' ' <$out/window.out)"
  # "-氯酸钾 KClO3 "" \kclo", in code page 936.
  LC_ALL=C grep -q $'^-\xC2\xC8\xCB\xE1\xBC\xD8 KClO3 "" \\\\kclo\r$' "$window_copy/Tavro.qdb" ||
    fail "the window did not save the new entry in code page 936"
  # The command line reads what the window saved, named by its wide path.
  TAVRO_WINE_DLLS=none scripts/wine-run.sh "$stage/tavro-balance.exe" \
    --library="$(winepath -w "$window_copy/Tavro.qdb" 2>/dev/null)" '\kclo\=KCl+O2' | tr -d '\r' |
    grep -q $'^2KClO3=2KCl+3O2\t' || fail "tavro-balance.exe does not find the word the window saved"
else
  fail "the window could not be driven under Wine and Xvfb"
fi
step_done "window under Wine and Xvfb"

print_summary "Windows edition $version" "$out/tavro-$version-win64.zip" "$out/tavro-$version-setup.exe" "$shot"
exit $status
