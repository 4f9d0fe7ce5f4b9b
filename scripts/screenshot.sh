#!/usr/bin/env bash
# Starts the game under a virtual X display, waits, and saves what the screen
# shows:   bash scripts/screenshot.sh <out.png> [seconds] [game options...]
# Needs a built tree (bash scripts/run.sh or the test command) and ImageMagick.
set -euo pipefail
out=$(realpath -m "${1:?usage: screenshot.sh <out.png> [seconds] [options...]}")
wait_s=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
cd "$(dirname "$0")/../build/data"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
# The game's own user folder stays apart from the person's.
XDG_DATA_HOME="$user" xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  ../pollimo "$@" & game=$!
  sleep "'"$wait_s"'"
  import -window root "'"$out"'"
  kill $game; wait $game || true' _ "$@"
echo "saved $out"
