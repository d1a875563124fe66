#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Safe to run again.
#   install-deps.sh          what the build and the tests need
#   install-deps.sh --latex  also pdflatex with mhchem and CJKutf8, for the LaTeX compile test
#                            (CTest label "latex", skipped without them) and the mhchem column of
#                            scripts/comparison-sheet.sh; not needed otherwise, and slow to install
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev qt6-base-dev qt6-svg-dev
          libgtest-dev libgmock-dev libcli11-dev libbenchmark-dev libgmp-dev fonts-arphic-uming fonts-noto-cjk fonts-inconsolata fonts-liberation2 librsvg2-bin poppler-utils qt6-translations-l10n qt6-l10n-tools xdg-utils xvfb xauth
          desktop-file-utils appstream lintian dpkg-dev file man-db xdotool x11-utils)

for arg in "$@"; do
  case "$arg" in
    --latex) packages+=(texlive-latex-base texlive-latex-recommended texlive-science latex-cjk-chinese
                        latex-cjk-chinese-arphic-gbsn00lp) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
