#!/usr/bin/env bash
# Drives the Windows edition's window under Wine as a person would, in the X
# session that xvfb-run gives it:
#   - types an equation with a condition over the connector and balances it;
#   - opens the quick library, adds a formula with a Chinese name (pasted,
#     as Chinese text comes in without an input method) and a shortcut word,
#     and saves the library on leaving it;
#   - balances an equation written with that word;
#   - keeps a picture of the screen.
# Prints the output field's text of each balance, one per line.
#   drive-window.sh <folder of tavro.exe> <picture.png>
set -euo pipefail
folder=$1
shot=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

# A window manager frames the main window and gives it the keyboard.
openbox >/dev/null 2>&1 &
sleep 1
TAVRO_WINE_DLLS=none "$root/scripts/wine-run.sh" "$folder/tavro.exe" --lang=zh >/dev/null 2>&1 &
trap 'wineserver -k 2>/dev/null || true' EXIT

# Waits until the program shows `count` windows; prints the newest.
wait_windows() {
  local count=$1 ids
  for _ in $(seq 60); do
    ids=$(xdotool search --onlyvisible --class tavro.exe 2>/dev/null || true)
    if [ -n "$ids" ] && [ "$(wc -l <<<"$ids")" -eq "$count" ]; then
      tail -1 <<<"$ids"
      return
    fi
    sleep 1
  done
  echo "drive-window.sh: the program did not come to $count window(s)" >&2
  exit 1
}
# Clicks at a point of a window (the window's own coordinates).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1 && sleep 0.5; }
# What the output field holds, through the clipboard.
output_field() {
  click "$main" 120 133
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard
  echo
}

main=$(wait_windows 1)
sleep 3  # the first paint under a new Wine prefix is slow
click "$main" 120 85  # the input field
xdotool type --delay 80 "2KClO3=2KCl+3O2/g{2}{MnO2}{△}"
xdotool key Return
sleep 2
output_field

# The quick library: "快捷" on the tool bar, then "新建" with the tree's key.
click "$main" 165 30
library=$(wait_windows 2)
sleep 2
xdotool key ctrl+n
dialog=$(wait_windows 3)
sleep 2
# The dialog's fields, below the caption Wine draws: name, data, word.
click "$dialog" 116 46
printf '氯酸钾' | xclip -selection clipboard
xdotool key ctrl+v
click "$dialog" 116 76
xdotool type --delay 60 "KClO3"
click "$dialog" 116 136
xdotool type --delay 60 "kclo"
xdotool key Return
wait_windows 2 >/dev/null
# "退出" leaves the library; "保存更改吗？" is answered with the default, yes.
click "$library" 351 346
wait_windows 3 >/dev/null
sleep 1
xdotool key Return
wait_windows 1 >/dev/null

click "$main" 120 85
xdotool key ctrl+a
xdotool type --delay 80 '\kclo\+HCl=KCl+Cl2+H2O'
xdotool key Return
sleep 2
output_field
click "$main" 120 85  # the picture shows the input field, not the output field, selected
xwd -root -silent | convert xwd:- -trim +repage "$shot"  # the screen about the window left out
