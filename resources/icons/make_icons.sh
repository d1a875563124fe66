#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG sources (Debian's librsvg2-bin):
#   bash resources/icons/make_icons.sh
# tavro.svg gives 32, 48, 64, 128 and 256 pixels; tavro-16.svg, the same picture with its edges
# on whole pixels, gives 16. The PNG files are committed; building never runs this.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  src=tavro.svg
  [ "$size" -eq 16 ] && src=tavro-16.svg
  rsvg-convert --width "$size" --height "$size" --output "tavro-$size.png" "$src"
  echo "tavro-$size.png from $src"
done
