#!/usr/bin/env bash
# Checks the install of a build as a desktop and a Debian system see it.
#   install_test.sh tree    BUILD_DIR SOURCE_DIR VERSION APP_ID
#       installs into a temporary DESTDIR and checks the files, the desktop entry, the
#       AppStream metadata, the manual pages, the versions, tavro-balance and the window
#       program started offscreen (it must make its library in XDG_DATA_HOME, not beside itself)
#   install_test.sh help    BUILD_DIR SOURCE_DIR VERSION APP_ID
#       (under an X server) checks that the window's class matches the desktop entry, clicks
#       the installed program's help button and checks that it opens the help page of the prefix
#   install_test.sh package BUILD_DIR SOURCE_DIR VERSION APP_ID
#       builds the Debian package from the build and checks its name, fields, dependencies
#       and files with dpkg-deb, and runs lintian on it
set -euo pipefail
mode=$1 build=$2 source=$3 version=$4 id=$5

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavro-install-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The user's own folders stay untouched: every program runs with temporary ones.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

install_tree() {
  DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log"; fail "cmake --install"; }
  prefix=$tmp/root/usr
}

# Waits up to $2 seconds for the file $1 to appear.
wait_for() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

expected_files() {
  local size
  echo bin/tavro
  echo bin/tavro-balance
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  echo "share/icons/hicolor/scalable/apps/$id.svg"
  echo share/man/man1/tavro.1.gz
  echo share/man/man1/tavro-balance.1.gz
  echo share/man/zh_CN/man1/tavro.1.gz
  echo share/man/zh_CN/man1/tavro-balance.1.gz
  echo share/doc/tavro/copyright
  echo share/doc/tavro/changelog.gz
  echo share/tavro/Tavro.qdb
  (cd "$source/resources/help" && find . -type f | sed 's|^\./|share/tavro/help/|')
}

check_tree() {
  install_tree
  diff <(expected_files | sort) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
    fail "installed files differ from the expected list (< expected, > installed)"
  diff -r "$source/resources/help" "$prefix/share/tavro/help" || fail "installed help differs"
  local size
  for size in 16 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
      fail "icon ${size}x${size} has the wrong size"
  done
  [ -x "$prefix/bin/tavro" ] && [ -x "$prefix/bin/tavro-balance" ] || fail "programs not executable"

  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
  grep -qx "Exec=tavro" "$prefix/share/applications/$id.desktop" || fail "desktop entry: Exec"
  grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "desktop entry: Icon"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  # The whole tree: the metadata with the desktop entry it launches and the icons.
  appstreamcli validate-tree --no-net "$tmp/root" || fail "appstreamcli validate-tree"
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata has no release $version"
  local first
  first=$(zcat "$prefix/share/doc/tavro/changelog.gz")
  [[ "${first%%$'\n'*}" == "tavro ($version) "* ]] || fail "the change log does not start with version $version"

  local page warnings ascii
  for page in tavro tavro-balance; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    # A terminal without UTF-8 (LANG unset) gets the Chinese texts in English words.
    warnings=$(env -u LANG -u LANGUAGE LC_ALL=C MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page without UTF-8: $warnings"
  done
  # The Chinese pages: groff breaks Chinese text only at spaces, so its notes
  # about lines it could not break or adjust are all it may say.
  for page in tavro tavro-balance; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/zh_CN/man1/$page.1.gz" 2>&1 >/dev/null |
               grep -v -e "can't break line" -e "cannot adjust line" || true)
    [ -z "$warnings" ] || fail "man -L zh_CN $page: $warnings"
    MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 man -L zh_CN "$page" 2>/dev/null | grep -q "名称" ||
      fail "man -L zh_CN $page does not find the Chinese page"
  done
  ascii=$(env -u LANG -u LANGUAGE LC_ALL=C MANWIDTH=80 man -l "$prefix/share/man/man1/tavro-balance.1.gz" 2>/dev/null)
  [[ "$ascii" == *"[wrong format]"* && "$ascii" == *"Sorry! [cannot balance]"* ]] ||
    fail "man tavro-balance without UTF-8 does not name the messages"

  # Every option that a program's --help lists has its place in the manual page.
  local program option options manual
  for program in tavro tavro-balance; do
    options=$("$prefix/bin/$program" --help | grep -oE '^\s+(-[a-z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*')
    [[ "$options" == *--version* ]] || fail "$program --help does not list --version"
    manual=$(zcat "$prefix/share/man/man1/$program.1.gz")
    for option in $options; do
      [[ "$manual" == *"${option//-/\\-}"* ]] ||
        fail "$program --help lists $option but resources/man/$program.1 does not describe it"
    done
  done

  [ "$("$prefix/bin/tavro" --version)" = "tavro $version" ] || fail "tavro --version"
  [ "$("$prefix/bin/tavro-balance" --version)" = "tavro-balance $version" ] || fail "tavro-balance --version"
  [ "$("$prefix/bin/tavro-balance" 'fe+o2=fe3o4')" = $'3Fe+2O2=Fe3O4\t3 2 1' ] ||
    fail "the installed tavro-balance does not balance"

  # The window program, offscreen, makes its library in the per-user folder even though the
  # folder of this installed copy is writable.
  QT_QPA_PLATFORM=offscreen "$prefix/bin/tavro" >"$tmp/tavro.log" 2>&1 &
  pids+=($!)
  wait_for "$XDG_DATA_HOME/tavro/Tavro.qdb" 30 || { cat "$tmp/tavro.log"; fail "no library in XDG_DATA_HOME"; }
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$tmp/tavro.log"; fail "tavro did not keep running"; }
  [ ! -e "$prefix/bin/Tavro.qdb" ] || fail "the installed program made its library beside itself"
  # The new library is a copy of the starter library, whose first line is the default one:
  # 资料库 0 "欢迎使用" \ in code page 936.
  cmp -s "$prefix/share/tavro/Tavro.qdb" "$XDG_DATA_HOME/tavro/Tavro.qdb" ||
    fail "the new library is not a copy of the starter library"
  printf '\xD7\xCA\xC1\xCF\xBF\xE2 0 "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3" \\\r\n' |
    cmp -s -n 23 - "$XDG_DATA_HOME/tavro/Tavro.qdb" || fail "the new library does not begin with the default line"
  [ "$("$prefix/bin/tavro-balance" 'Zn+\ls\=ZnSO4+H2')" = $'Zn+H2SO4=ZnSO4+H2\t1 1 1 1' ] ||
    fail "the starter library's words do not expand"
  echo "install tree: all checks passed"
}

check_help() {
  install_tree
  # A stand-in for xdg-open, through which Qt opens files outside a known desktop.
  mkdir -p "$tmp/path"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" > "%s/opened"\n' "$tmp" >"$tmp/path/xdg-open"
  chmod +x "$tmp/path/xdg-open"
  PATH=$tmp/path:$PATH QT_QPA_PLATFORM=xcb "$prefix/bin/tavro" >"$tmp/tavro.log" 2>&1 &
  pids+=($!)
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pids[0]}" | head -1) ||
    { cat "$tmp/tavro.log"; fail "the main window did not appear"; }
  # The desktop matches the window to its entry by the window class.
  local class
  class=$(xprop -id "$window" WM_CLASS)
  [[ "$class" == *"\"$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")\""* ]] ||
    fail "the window's $class does not match StartupWMClass of the desktop entry"
  # The help button is the fifth of the toolbar's buttons, 47 by 52 pixels each.
  xdotool mousemove --window "$window" $((47 * 4 + 23)) 26 click 1
  wait_for "$tmp/opened" 20 || { cat "$tmp/tavro.log"; fail "the help button opened nothing"; }
  [ "$(cat "$tmp/opened")" = "file://$prefix/share/tavro/help/index.html" ] ||
    fail "the help button opened $(cat "$tmp/opened") instead of the help in the prefix"
  echo "installed help: opened from the prefix"
}

check_package() {
  # The package from this build; the release build is scripts/package.sh.
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
  local arch deb
  arch=$(dpkg --print-architecture)
  deb=$tmp/out/tavro_${version}_$arch.deb
  [ -f "$deb" ] || { ls "$tmp/out"; fail "no $(basename "$deb")"; }

  local field
  for field in Maintainer Section Description Homepage; do
    [ -n "$(dpkg-deb --field "$deb" "$field")" ] || fail "the package has no $field"
  done
  local depends
  depends=$(dpkg-deb --field "$deb" Depends)
  for field in fonts-arphic-uming fonts-liberation2 xdg-utils libqt6widgets6 libgmp10 'libc6 (>='; do
    grep -qF "$field" <<<"$depends" || fail "Depends lacks $field: $depends"
  done

  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort >"$tmp/contents"
  diff <(expected_files | sort) "$tmp/contents" || fail "package files differ (< expected, > packaged)"
  dpkg-deb --contents "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' ||
    fail "files not owned by root"

  lintian --fail-on error "$deb" ||
    fail "lintian"
  echo "package $(basename "$deb"): all checks passed"
}

case "$mode" in
  tree) check_tree ;;
  help) check_help ;;
  package) check_package ;;
  *) fail "unknown mode $mode" ;;
esac
