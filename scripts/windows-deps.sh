#!/usr/bin/env bash
# Builds what the Windows edition links, for x86_64-w64-mingw32, once, into a
# cache folder outside the checkout ($TAVRO_WINDOWS_CACHE, by default
# ~/.cache/tavro-windows); later runs find it there and return at once.
#   windows-deps.sh          GMP and Qt (Core, Gui, Widgets, PrintSupport; Svg when its
#                            sources can be downloaded)
#   windows-deps.sh --core   GMP only: enough for the command line and the core tests
# Sources come from Debian's source packages, whose Qt matches the host tools of
# qt6-base-dev-tools exactly; a deb-src list is added for the download and removed after.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${TAVRO_WINDOWS_CACHE:-$HOME/.cache/tavro-windows}
prefix=$cache/prefix
want_qt=1
[ "${1:-}" = --core ] && want_qt=0
mkdir -p "$cache/src" "$prefix"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
          dpkg-dev wine64 wine m4 xz-utils cmake ninja-build libgtest-dev qt6-base-dev-tools qt6-base-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Downloads Debian's source package $1 into $cache/src unless it is there.
fetch_source() {
  local name=$1
  if compgen -G "$cache/src/${name}_*.dsc" >/dev/null; then return; fi
  local list=/etc/apt/sources.list.d/tavro-windows-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    # The same archive as the binary packages, for sources only.
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' \
      | $sudo tee "$list" >/dev/null
    trap '$sudo rm -f '"$list"'; $sudo apt-get update -qq || true' EXIT
    $sudo apt-get update -qq
  fi
  (cd "$cache/src" && apt-get source --download-only "$name")
}

# Unpacks the downloaded source package $1 with Debian's patches into $2.
unpack_source() {
  rm -rf "$2"
  dpkg-source --no-check -x "$(ls "$cache"/src/"$1"_*.dsc | head -1)" "$2" >/dev/null
}

# GMP with its C++ interface, static, so the programs need no GMP DLL.
if [ ! -f "$prefix/.gmp-done" ]; then
  fetch_source gmp
  unpack_source gmp "$cache/src/gmp-build"
  # Debian's tarball leaves out the manual, which configure still lists.
  mkdir -p "$cache/src/gmp-build/doc"
  printf 'all install check clean distclean uninstall installdirs install-data install-exec:\n\t@:\n' \
    >"$cache/src/gmp-build/doc/Makefile.in"
  (cd "$cache/src/gmp-build" &&
    ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
      --enable-cxx --disable-shared --enable-static --prefix="$prefix" >/dev/null &&
    make -j"$(nproc)" >/dev/null && make install >/dev/null)
  touch "$prefix/.gmp-done"
fi
[ $want_qt = 1 ] || exit 0

qt_cmake() {
  cmake "$@" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DTAVRO_WINDOWS_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
}

# Qt Base: the modules the windows use, without network, SQL, D-Bus and the
# tablet (its wintab sources are not in Debian's tarball). OpenGL stays on: the
# Windows platform plug-in of 6.4.2 does not compile without it, and the
# dynamic OpenGL it picks needs nothing at build time.
if [ ! -f "$prefix/.qtbase-done" ]; then
  fetch_source qt6-base
  rm -rf "$cache/src/qtbase-build"
  unpack_source qt6-base "$cache/src/qtbase"
  qt_cmake -S "$cache/src/qtbase" -B "$cache/src/qtbase-build" \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON >/dev/null
  cmake --build "$cache/src/qtbase-build"
  cmake --install "$cache/src/qtbase-build" >/dev/null
  rm -rf "$cache/src/qtbase-build"
  touch "$prefix/.qtbase-done"
fi

# Qt SVG, configured against the Qt Base just installed, when its sources can
# be had: the program itself loads no SVG (it writes its SVG itself), so the
# Windows edition does without it.
if [ ! -f "$prefix/.qtsvg-done" ] && ! (fetch_source qt6-svg); then
  rm -f "$cache"/src/qt6-svg_*.dsc
  echo "Qt SVG's sources could not be downloaded; building without it (the program does not need it)."
  exit 0
fi
if [ ! -f "$prefix/.qtsvg-done" ]; then
  rm -rf "$cache/src/qtsvg-build"
  unpack_source qt6-svg "$cache/src/qtsvg"
  "$prefix/bin/qt-cmake" -S "$cache/src/qtsvg" -B "$cache/src/qtsvg-build" -G Ninja \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >/dev/null
  cmake --build "$cache/src/qtsvg-build"
  cmake --install "$cache/src/qtsvg-build" >/dev/null
  rm -rf "$cache/src/qtsvg-build"
  touch "$prefix/.qtsvg-done"
fi
