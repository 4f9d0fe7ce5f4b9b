#!/usr/bin/env bash
# The game as a player meets it, through the real program on its own virtual
# display with keys typed into its window, from an empty user folder: splash,
# main menu, a profile named, a world, a level, its text and the flight, the
# level paused and played to its end, back at the level screen, quit through
# the menu.
# Then again from the files it left: the profiles are there, the options open
# and close, and the next level is the one offered, which, its map gone, the
# menu says cannot be loaded.
#   play_through.sh <program> <data folder>
# The program traces its flow states, menu screens and in-game menus on
# stderr; each step waits for the trace line it expects.
set -uo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
if [ -z "${PLAY_THROUGH_DISPLAY:-}" ]; then
  # A display of its own, so that no other test's window takes the keys.
  exec xvfb-run -a -s "-screen 0 1280x720x24" env PLAY_THROUGH_DISPLAY=1 bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $game 2>/dev/null; rm -rf "$work"' EXIT
user=$work/user
mkdir -p "$user"
# shellcheck source=../../../scripts/lib/trace_keys.sh
source "$(dirname "$0")/../../../scripts/lib/trace_keys.sh"
# The shipped data with the walk room standing as the first two levels of the
# first world.
stage_walk_room "$data" "$work"
ln -s "$data/maps/test/walk_room.pemolevel" \
  "$work/data/maps/ForestFalls/01a_ForestFalls_learn_bridgebuilder.pemolevel"

count() { grep -c -x "trace $1" "$log"; }

start() {
  log=$work/run$1.log
  (cd "$work/data" && POLLIMO_TRACE=1 KX_WINDOWED_ONLY=1 XDG_DATA_HOME="$user" \
    exec "$program" --width 1280 --height 720 2> "$log" > /dev/null) &
  game=$!
}
finish() {
  local t=0
  while kill -0 $game 2>/dev/null; do
    sleep 0.1; t=$((t + 1)); [ $t -lt 200 ] || fail "the game did not quit"
  done
  wait $game; local rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc"
}

# ---- First run: a fresh user folder.
start 1
wait_for "flow 0" 1                      # splash
wait_for "screen 1" 1                    # one profile, made from the user's name
key Down Down; key Return                # Profiles
wait_for "screen 2" 1
key Down; key Return                     # the empty second slot: name entry
sleep 0.5
xdotool type --delay 80 "Ann"
key Return                               # named, selected, main screen
wait_for "screen 1" 2
key Up Up                                # from Profiles, selected on the way back
key Return; wait_for "screen 4" 1        # Start: the worlds
key Return; wait_for "screen 5" 1        # Forest Falls: the levels
key Return; wait_for "screen 6" 1        # level 1: its text
key Return; wait_for "screen 17" 1       # the flight
wait_for "level 101" 1
wait_for "flow 6" 1                      # the level plays
sleep 3.5
key Escape                               # the intro is skipped
sleep 0.5
pause_level 1                            # the pause menu opens over the level
resume_level 1                           # and closes again
xdotool keydown Right                    # the hero walks to the egg
wait_for "flow 8" 1                      # won: the level is left
xdotool keyup Right
wait_for "screen 5" 2                    # back at the level screen
key Escape; wait_for "screen 4" 2
key Escape; wait_for "screen 1" 3
key Up; key Return                       # Quit game, from Start
wait_for "screen 7" 1
finish
saves=$user/pollimo/remote/savedata
[ -f "$saves/global/global.sav" ] || fail "no global save"
[ -f "$saves/profile1/pollimo.sav" ] || fail "no save of the named profile"
[ -s "$saves/profile1/pollimo.sav" ] || fail "the named profile's save is empty"

# ---- Second run: from those files.
start 2
wait_for "screen 2" 1                    # two profiles: choose one
key Return                               # Ann, played last, is chosen already
wait_for "screen 1" 1
key Up; key Return                       # Options, from Profiles
wait_for "screen 3" 1
sleep 1                                  # the options' own items come in
key Escape; wait_for "screen 1" 2        # back from the options
key Up                                   # Start, from Options
key Return; wait_for "screen 4" 1
key Return; wait_for "screen 5" 1
# The level after the solved one is offered; without its map it cannot
# start: the menu says so and stays.
rm "$work/data/maps/ForestFalls/01a_ForestFalls_learn_bridgebuilder.pemolevel"
key Return
# A level that teaches an item shows its text pages first.
for page in 1 2 3 4 5; do
  [ "$(count "level 102")" -ge 1 ] && break
  [ "$(count "screen 6")" -ge 1 ] && { wait_for "screen 6" 1; key Return; }
  sleep 1
done
wait_for "level 102" 1
wait_for "screen 9" 1
grep -q -x "trace flow 6" "$log" && fail "a level that failed to load was started"
key Return; wait_for "screen 5" 2
key Escape; wait_for "screen 4" 2
key Escape; wait_for "screen 1" 3
key Up; key Return
wait_for "screen 7" 1
finish
echo "play-through passed"
