#!/usr/bin/env bash
# Makes docs/screenshot.png: builds the program, starts it from a fresh program folder on a virtual
# display with a window manager, marks a few numbers from the keyboard and photographs the main window.
set -euo pipefail
cd "$(dirname "$0")/.."
. ./scripts_common.sh
quarnel_install "${QUARNEL_BUILD_PACKAGES[@]}" xvfb x11-utils openbox imagemagick xdotool

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

quarnel_start_x11

# run.sh builds the release and prepares the program folder; without the first-run marker no
# welcome dialog covers the window.
QUARNEL_HOME="$work/program" DISPLAY= WAYLAND_DISPLAY= ./run.sh >/dev/null 2>&1 || true
rm -f "$work/program/1.pln"
(cd "$work/program" && exec ./quarnel) >/dev/null 2>&1 &
pids+=($!)

window=$(timeout 30 xdotool search --sync --name '^Quarnel v\. ' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# Numbers marked from the keyboard, as a user would: to the first cell, then 3, 20 and 39 selected and
# 29 eliminated on the 8 x 8 board of "6 from 52".
xdotool key --delay 40 Up Up Up Up Up Up Up Left Left Left Left Left Left Left
xdotool key --delay 80 Right Right space Down Down Right space Down Right Delete Down Right Right space
xdotool mousemove 0 0 # no button under the pointer
sleep 1
import -window root "$work/root.png"
# The window with the frame the window manager drew around it.
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
convert "$work/root.png" -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
  +repage docs/screenshot.png
echo "docs/screenshot.png written"
