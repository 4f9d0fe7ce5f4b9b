#!/usr/bin/env bash
# Starts the game under a virtual display, walks through its screens with typed
# keys and saves a screenshot of each in a folder, for a person to look at:
#   bash scripts/gallery.sh [out folder]     (default build/gallery)
# Then adds each world's frames as the level play draws them: its art room
# (room_<world>), its first, middle and last main level with the item bar
# (level_<world>_<number>) and its front-end scenery (level_screen_<world>).
# Needs a built tree, xdotool and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/gallery}")
mkdir -p "$out"
if [ -z "${GALLERY_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" env GALLERY_DISPLAY=1 bash "$0" "$out"
fi
data=$root/build/data
work=$(mktemp -d)
trap 'kill $game 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/user" "$work/data/maps"
for e in "$data"/*; do [ "$(basename "$e")" = maps ] || ln -s "$e" "$work/data/"; done
for e in "$data"/maps/*; do ln -s "$e" "$work/data/maps/"; done
(cd "$work/data" && KX_WINDOWED_ONLY=1 XDG_DATA_HOME="$work/user" \
  exec "$root/build/pollimo" --width 1280 --height 720 > /dev/null 2>&1) &
game=$!
shot() { sleep "${2:-1.5}"; import -window root "$out/$1.png"; echo "saved $out/$1.png"; }
# Each key is held a while after the screen has had time to settle, so that a
# slow frame still sees it.
key() {
  local k
  sleep 0.6
  for k in "$@"; do xdotool keydown "$k"; sleep 0.15; xdotool keyup "$k"; sleep 0.3; done
}
shot 01_splash 2
shot 02_main 6
key Down Down; key Return; shot 03_profiles
key Right Right; key Return; shot 04_erase_confirmation
key Return; sleep 1.5
key Escape; sleep 1.5
key Up; key Return; shot 05_options
key Escape; sleep 1.5
key Up; key Return; shot 06_worlds
key Return; shot 08_levels_normal
key Tab; shot 09_levels_hard
key Tab; shot 10_levels_bonus
key Tab; sleep 1.5; key Return; shot 12_level_text
key Return; shot 13_flight 0.8
shot 14_level 6
key Escape; sleep 0.6; key Escape; shot 15_pause
key Up; key Return; sleep 3
key Escape; sleep 1.5; key Escape; sleep 1.5
key Up; key Return; shot 16_exit 0.5
# The exit screen quits the game; one that missed the keys is stopped.
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.2; done
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true
# Each world's rooms and levels, drawn by the contrast test (it saves its frames).
(cd "$root/build" && KX_TEST_FRAMES="$out" tests/game/art/game_contrast_gl_test \
  --gtest_filter='ContrastTest.*' > /dev/null) || echo "some frames broke the contrast rules" >&2
ls "$out"/room_*.png "$out"/level_*.png
