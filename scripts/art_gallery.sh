#!/usr/bin/env bash
# Draws each world's art room (its scenery, tiles, hero, eggs, monster and item
# bar) as the level play draws a level, and saves the frames to look at:
#   bash scripts/art_gallery.sh <out folder>
# Needs a built tree (the game_art_room_gl_test target and the data).
set -euo pipefail
out=$(realpath -m "${1:?usage: art_gallery.sh <out folder>}")
mkdir -p "$out"
cd "$(dirname "$0")/../build"
KX_TEST_FRAMES="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
  tests/game/art/game_art_room_gl_test --gtest_filter='Worlds/*'
ls "$out"/art_room_*.png
