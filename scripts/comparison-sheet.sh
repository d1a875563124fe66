#!/usr/bin/env bash
# Writes one page that sets twelve textbook equations (conditions, charges,
# hydrates, gas and precipitate marks, bonds) by Tavro and, when pdflatex
# with mhchem is installed, by mhchem beside them: Tavro's column holds the
# SVG pictures of `tavro-balance --picture`, mhchem's column the same
# balanced equations as tavro-balance writes them for LaTeX, set by pdflatex
# at 12 pt (Times, as Tavro's pictures, whose em is 12 pt too).
#
#   comparison-sheet.sh [build folder] [sheet.png]
#
# Defaults: build/dev and docs/comparison-sheet.png. Needs rsvg-convert
# (librsvg2-bin); for the mhchem column pdflatex with mhchem and CJKutf8
# (texlive-latex-base, texlive-latex-recommended, texlive-science,
# latex-cjk-chinese, latex-cjk-chinese-arphic-gbsn00lp: bash
# scripts/install-deps.sh --latex) and pdftocairo (poppler-utils). Installs
# nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
sheet=${2:-docs/comparison-sheet.png}
balance="$build/bin/tavro-balance"
[ -x "$balance" ] || { echo "no $balance: build first (bash scripts/build.sh dev)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The equations as typed, unbalanced; a connector group {type}{above}{below}
# sets the connector (0 line, 1 double line, 2 arrow, 3 reversible).
cat > "$work/input.txt" <<'EOF'
KClO3=KCl+O2/g{2}{MnO2}{△}
H2+O2=H2O{2}{点燃}{}
N2+H2=NH3{3}{高温高压}{催化剂}
CaCO3=CaO+CO2/g{2}{高温}{}
H2O=H2/g+O2/g{2}{通电}{}
SO2+O2=SO3{3}{催化剂}{△}
CuSO4.5H2O=CuSO4+H2O{2}{}{△}
Ba2++SO42-=BaSO4/s
Fe3++OH-=Fe(OH)3/s
Zn+Cu2+=Zn2++Cu
Cu2++e=Cu
CH/_CH+H2=C2H4{2}{催化剂}{△}
EOF

"$balance" --format=latex --picture="$work/tavro" --picture-format=svg \
  < "$work/input.txt" > "$work/latex.txt"
rows=$(wc -l < "$work/input.txt")

# mhchem's column: each equation on a page of its own, as big as its ink
# and a margin, turned into SVG.
mhchem=no
if command -v pdflatex >/dev/null && command -v pdftocairo >/dev/null &&
   kpsewhich mhchem.sty >/dev/null && kpsewhich CJKutf8.sty >/dev/null; then
  {
    cat <<'EOF'
\documentclass[12pt]{article}
\usepackage{mathptmx}
\usepackage[version=4]{mhchem}
\usepackage{CJKutf8}
\pdfhorigin=0pt \pdfvorigin=0pt
\newsavebox\eqbox
\newcommand\equationpage[1]{%
  \sbox\eqbox{\begin{CJK}{UTF8}{gbsn}#1\end{CJK}}%
  \pdfpagewidth=\dimexpr\wd\eqbox+4pt\relax
  \pdfpageheight=\dimexpr\ht\eqbox+\dp\eqbox+4pt\relax
  \shipout\vbox{\kern2pt\hbox{\kern2pt\usebox\eqbox}}}
\begin{document}
EOF
    while IFS= read -r line; do printf '\\equationpage{%s}\n' "$line"; done < "$work/latex.txt"
    echo '\end{document}'
  } > "$work/mhchem.tex"
  if (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error mhchem.tex > mhchem.out 2>&1); then
    for i in $(seq 1 "$rows"); do
      pdftocairo -svg -f "$i" -l "$i" "$work/mhchem.pdf" "$work/mhchem-$i.svg"
    done
    mhchem=yes
  else
    echo "pdflatex failed; the sheet shows Tavro alone (see mhchem.out):" >&2
    tail -5 "$work/mhchem.out" >&2
  fi
else
  echo "pdflatex with mhchem and CJKutf8 is not installed: the sheet shows Tavro alone" >&2
fi

# The width and height of an SVG in pixels at 96 dots per inch (points are
# 4/3 of a pixel).
size() {
  tr '\n' ' ' < "$1" | grep -o '<svg [^>]*>' | head -n 1 |
    sed -E 's/.* width="([0-9.]+)(pt|px)?".* height="([0-9.]+)(pt|px)?".*/\1 \2 \3/' |
    awk '{ if (NF == 2) { $3 = $2; $2 = "" } f = ($2 == "pt") ? 96 / 72 : 1;
           printf "%.2f %.2f\n", $1 * f, $3 * f }'
}

# The page: a title, the column heads, and a row per equation with its
# number and what was typed, each picture centred on the row's middle.
{
  margin=24 number=28 typed=250 gap=28 head=86
  tavroWidth=0 mhchemWidth=0
  for i in $(seq 1 "$rows"); do
    read -r w _ < <(size "$work/tavro/$i.svg")
    tavroWidth=$(awk -v a="$tavroWidth" -v b="$w" 'BEGIN { print (a > b) ? a : b }')
    if [ "$mhchem" = yes ]; then
      read -r w _ < <(size "$work/mhchem-$i.svg")
      mhchemWidth=$(awk -v a="$mhchemWidth" -v b="$w" 'BEGIN { print (a > b) ? a : b }')
    fi
  done
  [ "$mhchem" = yes ] || mhchemWidth=300
  tavroX=$((margin + number + typed))
  mhchemX=$(awk -v x="$tavroX" -v w="$tavroWidth" -v g="$gap" 'BEGIN { printf "%d", x + w + g }')
  width=$(awk -v x="$mhchemX" -v w="$mhchemWidth" -v m="$margin" 'BEGIN { printf "%d", x + w + m }')
  rowHeight=64
  height=$((head + rows * rowHeight + margin))
  serif='font-family="Liberation Serif, Noto Serif CJK SC, AR PL UMing CN, serif"'
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$width\" height=\"$height\" viewBox=\"0 0 $width $height\">"
  echo "<rect width=\"$width\" height=\"$height\" fill=\"#ffffff\"/>"
  echo "<text x=\"$margin\" y=\"36\" font-size=\"20\" $serif>Tavro 与 mhchem 排版对照（同一配平结果，12 pt）</text>"
  echo "<text x=\"$((margin + number))\" y=\"72\" font-size=\"14\" fill=\"#555555\" $serif>输入</text>"
  echo "<text x=\"$tavroX\" y=\"72\" font-size=\"14\" fill=\"#555555\" $serif>Tavro（tavro-balance --picture，SVG）</text>"
  if [ "$mhchem" = yes ]; then
    echo "<text x=\"$mhchemX\" y=\"72\" font-size=\"14\" fill=\"#555555\" $serif>mhchem（pdflatex，\\ce{…}）</text>"
  else
    echo "<text x=\"$mhchemX\" y=\"72\" font-size=\"14\" fill=\"#555555\" $serif>mhchem：未安装 pdflatex 与 mhchem</text>"
  fi
  echo "<line x1=\"$margin\" y1=\"$((head - 6))\" x2=\"$((width - margin))\" y2=\"$((head - 6))\" stroke=\"#999999\"/>"
  i=0
  while IFS= read -r line; do
    i=$((i + 1))
    middle=$((head + (i - 1) * rowHeight + rowHeight / 2))
    escaped=$(printf '%s' "$line" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')
    echo "<text x=\"$margin\" y=\"$((middle + 5))\" font-size=\"14\" $serif>$i</text>"
    echo "<text x=\"$((margin + number))\" y=\"$((middle + 4))\" font-size=\"11\" fill=\"#555555\" font-family=\"DejaVu Sans Mono, monospace\">$escaped</text>"
    read -r w h < <(size "$work/tavro/$i.svg")
    y=$(awk -v m="$middle" -v h="$h" 'BEGIN { printf "%.2f", m - h / 2 }')
    echo "<image x=\"$tavroX\" y=\"$y\" width=\"$w\" height=\"$h\" xlink:href=\"tavro/$i.svg\"/>"
    if [ "$mhchem" = yes ]; then
      read -r w h < <(size "$work/mhchem-$i.svg")
      y=$(awk -v m="$middle" -v h="$h" 'BEGIN { printf "%.2f", m - h / 2 }')
      echo "<image x=\"$mhchemX\" y=\"$y\" width=\"$w\" height=\"$h\" xlink:href=\"mhchem-$i.svg\"/>"
    fi
  done < "$work/input.txt"
  echo "</svg>"
} > "$work/sheet.svg"

mkdir -p "$(dirname "$sheet")"
# At 2 times, 192 dots per inch: a page to read on a screen or print.
rsvg-convert -z 2 -o "$work/sheet.png" "$work/sheet.svg"
mv "$work/sheet.png" "$sheet"
echo "wrote $sheet (mhchem column: $mhchem)"
