#!/usr/bin/env bash
# Starts the game under a virtual display, walks through its screens with typed
# keys and saves a screenshot of each, for a person to look at, at every window
# size the game must draw whole, in a window and in full screen:
#   bash scripts/gallery.sh [out folder] [sizes...]
# (default build/gallery, sizes 800x600 1024x768 1280x720 1366x768 1920x1080).
# Each size and mode gets a folder of its own, such as 800x600-window and
# 800x600-full. GALLERY_MODES="window" (or "full") takes one mode only.
# Then adds each world's frames as the level play draws them: its art room
# (room_<world>), its first, middle and last main level with the item bar
# (level_<world>_<number>) and its front-end scenery (level_screen_<world>).
# Needs a built tree, xdotool and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/gallery}")
shift $(( $# >= 1 ? 1 : 0 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1024x768 1280x720 1366x768 1920x1080)
modes=${GALLERY_MODES:-window full}
# shellcheck source=lib/trace_keys.sh
source "$root/scripts/lib/trace_keys.sh"

# One walk through the screens, on the display this runs on.
walk() {
  local dir=$1 width=$2 height=$3 mode=$4
  mkdir -p "$dir"
  local data=$root/build/data work
  work=$(mktemp -d)
  mkdir -p "$work/user" "$work/data/maps"
  for e in "$data"/*; do [ "$(basename "$e")" = maps ] || ln -s "$e" "$work/data/"; done
  for e in "$data"/maps/*; do ln -s "$e" "$work/data/maps/"; done
  # A new profile asks for full screen: in a window the test switch keeps it one.
  local windowed=1
  [ "$mode" = full ] && windowed=
  (cd "$work/data" && KX_WINDOWED_ONLY=$windowed XDG_DATA_HOME="$work/user" \
    exec "$root/build/pollimo" --width "$width" --height "$height" > /dev/null 2>&1) &
  local game=$!
  shot() {
    sleep "${2:-1.5}"
    local window
    window=$(xdotool search --name '^Pollimo$' 2>/dev/null | head -1 || true)
    import -window "${window:-root}" "$dir/$1.png"
    echo "saved $dir/$1.png ($(identify -format '%wx%h' "$dir/$1.png"))"
  }
  shot 01_splash 2
  shot 02_main 6
  key Down Down; key Return; shot 03_profiles
  key Right Right; key Return; shot 04_erase_confirmation
  key Return; sleep 1.5
  key Escape; sleep 1.5
  key Up; key Return; shot 05_options
  key Down Down Right; key Return; shot 06_controls 2.5
  key Escape; sleep 2
  key Escape; sleep 1.5
  key Up; key Return; shot 07_worlds
  key Return; shot 08_levels_normal
  key Tab; shot 09_levels_hard
  key Tab; shot 10_levels_bonus
  key Tab; sleep 1.5; key Return; shot 12_level_text
  key Return; shot 13_flight 0.8
  shot 14_level 8
  key Escape; sleep 2; key Escape; shot 15_pause 2
  key Down Right; key Return; shot 16_options_in_level 2.5
  key Escape; shot 17_pause_again 2
  key Escape; sleep 1; key Escape; sleep 1
  key Up; key Return; sleep 3
  key Escape; sleep 1.5; key Escape; sleep 1.5
  key Up; key Return; shot 18_exit 0.5
  # The exit screen quits the game; one that missed the keys is stopped.
  for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.2; done
  kill $game 2>/dev/null || true
  wait $game || true
  rm -rf "$work"
}

if [ -n "${GALLERY_SIZE:-}" ]; then
  walk "$out/$GALLERY_SIZE-$GALLERY_MODE" "${GALLERY_SIZE%x*}" "${GALLERY_SIZE#*x}" "$GALLERY_MODE"
  exit 0
fi
for size in "${sizes[@]}"; do
  for mode in $modes; do
    # In a window the display is larger than the window; in full screen the
    # display is the size itself, and no window manager runs on it.
    screen=1920x1200
    [ "$mode" = full ] && screen=$size
    xvfb-run -a -s "-screen 0 ${screen}x24" env GALLERY_SIZE="$size" GALLERY_MODE="$mode" \
      bash "$0" "$out"
  done
done
# Each world's rooms and levels, drawn by the contrast test (it saves its frames).
mkdir -p "$out"
(cd "$root/build" && KX_TEST_FRAMES="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
  tests/game/art/game_contrast_gl_test --gtest_filter='ContrastTest.*' > /dev/null) ||
  echo "some frames broke the contrast rules" >&2
ls "$out"/room_*.png "$out"/level_*.png
