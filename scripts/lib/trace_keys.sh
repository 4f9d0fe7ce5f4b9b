# Shell steps shared by the scripts that drive the real program with typed
# keys and follow its trace lines. Sourced; the caller sets $log (the trace),
# $game (the program's pid) and defines count LINE, which prints how often
# the trace has shown LINE (the trace's own line format differs by caller).

# The shipped data folder $1 linked into $2/data, with the walk room standing
# as the first level of the first world: the hero wins it by walking right.
stage_walk_room() {
  local data=$1 work=$2 e
  mkdir -p "$work/data/maps"
  for e in "$data"/*; do
    [ "$(basename "$e")" = maps ] || ln -s "$e" "$work/data/$(basename "$e")"
  done
  for e in "$data"/maps/*; do ln -s "$e" "$work/data/maps/$(basename "$e")"; done
  rm -rf "$work/data/maps/ForestFalls"
  mkdir -p "$work/data/maps/ForestFalls"
  ln -s "$data/maps/test/walk_room.pemolevel" "$work/data/maps/ForestFalls/01_ForestFalls.pemolevel"
}

fail() { echo "FAIL: $*"; echo "--- trace"; cat "$log"; exit 1; }

# Waits until the trace has shown the line n times.
wait_line() {
  local line=$1 want=$2 t=0
  while [ "$(count "$line")" -lt "$want" ]; do
    sleep 0.1; t=$((t + 1))
    [ $t -lt 600 ] || fail "no \"$line\" (wanted $want)"
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for \"$line\""
  done
}

# A menu screen is waited for until its items rest, so that keys reach it.
wait_for() {
  wait_line "$1" "$2"
  case $1 in
    "screen 0"|"screen 7"|"screen 14"|"screen 17") ;;
    screen\ *) wait_line "settled ${1#screen }" "$2" ;;
  esac
}

# Each key is held a while after the screen has had time to settle, so that
# a slow frame still sees it.
key() {
  local k
  sleep 0.6
  for k in "$@"; do
    xdotool keydown "$k"; sleep 0.15; xdotool keyup "$k"; sleep 0.3
  done
}

# Escape (which skips a level's intro first) until the pause menu opens,
# that is until "ingame 1" has shown the wanted number of times.
pause_level() {
  local want=$1 i
  for i in 1 2 3 4 5; do
    key Escape; sleep 0.5
    [ "$(count "ingame 1")" -lt "$want" ] || return 0
  done
  fail "the pause menu did not open"
}

# The pause menu takes keys once its items rest, and its trace comes when it
# has gone: Escape, then a while to see it close, before pressing again.
resume_level() {
  local want=$1 i t
  for i in 1 2 3 4; do
    sleep 1
    key Escape
    for t in $(seq 30); do
      [ "$(count "ingame 0")" -lt "$want" ] || return 0
      sleep 0.1
    done
  done
  fail "the pause menu did not close"
}
