#!/usr/bin/env bash
# Records what the game plays while a player goes through it, through the
# mix recorder in place of the sound device, and checks the mix: no sample
# above -1 dBFS, and the music never silent for more than 100 ms where it
# should play. Two runs from empty user folders: at the default volumes,
# and with music and effects raised to 100 in the options first.
#   mix_check.sh [build folder] [--load] [--once]
# --load keeps every core busy for the duration, as a loaded machine would.
# --once makes one run of both: the menus at the default volumes, then the
# options raised to 100 for the rest (what the test suite runs).
# Each run: the menus with quick confirm/back bursts, a level played to its
# end, the level screen after it, the next level failing to load, the
# options, and quitting.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/trace_keys.sh
source "$root/scripts/lib/trace_keys.sh"
build=$root/build
load=0
once=0
for a in "$@"; do
  case $a in
    --load) load=1 ;;
    --once) once=1 ;;
    *) build=$a ;;
  esac
done
build=$(realpath -s "$build")
program=$build/pollimo
data=$build/data
recorder=$build/tests/game/mix/libmix_recorder.so
report=$build/tests/game/mix/mix_report
for f in "$program" "$recorder" "$report"; do
  [ -e "$f" ] || { echo "missing $f: build the tree first"; exit 2; }
done
if [ -z "${MIX_CHECK_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" env MIX_CHECK_DISPLAY=1 bash "$0" "$@"
fi

work=$(mktemp -d)
game=
busy=()
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${MIX_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
# The shipped data with the walk room as the first two levels: the hero wins
# it by walking right. The second one's map goes once the first is won, so
# that starting it fails and the menu says so.
stage_walk_room "$data" "$work"
room=$data/maps/test/walk_room.pemolevel
next=$work/data/maps/ForestFalls/01a_ForestFalls_learn_bridgebuilder.pemolevel

if [ $load = 1 ]; then
  for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy+=($!); done
fi

# Each trace line here starts with the time it came.
count() { grep -c " trace $1\$" "$log"; }
# A key as soon as the menu takes it, briefly, then the line once more.
hurry() {
  local line=$1 n
  n=$(count "$line")
  xdotool keydown "$2"; sleep 0.06; xdotool keyup "$2"
  wait_for "$line" $((n + 1))
}
# Keys, then the line once more than before them.
go() {
  local line=$1 n
  shift
  n=$(count "$line")
  key "$@"
  wait_for "$line" $((n + 1))
}
last_screen() { grep -o "trace screen [0-9]*\$" "$log" | tail -1 | cut -d' ' -f2-; }
# Seconds from the start of the recording to the n-th time a line showed.
at() {
  local line=$1 n=${2:-1} start
  start=$(cut -d' ' -f3 "$rec/format.txt")
  awk -v l="trace $line" -v n="$n" -v s="$start" \
    'substr($0, index($0, " ") + 1) == l && ++c == n { printf "%.2f", $1 - s; exit }' "$log"
}

# Music and effects from 75 to 100 on the options screen (effects beside
# music), from the main menu and back to it.
raise_volumes() {
  go "screen 3" Down Return; sleep 1
  key Return
  key Right; key Return
  go "screen 1" Escape
  key Up
}

# Modes: 0 the default volumes throughout, 1 raised to 100 first, 2 raised
# after the menu bursts.
run() {
  local name=$1 mode=$2
  rec=$work/$name
  log=$rec/trace.log
  mkdir -p "$rec" "$rec/user"
  ln -sfn "$room" "$next"
  (cd "$work/data" && POLLIMO_TRACE=1 KX_WINDOWED_ONLY=1 XDG_DATA_HOME="$rec/user" \
    SDL_AUDIODRIVER=dummy MIX_RECORD_DIR="$rec" LD_PRELOAD="$recorder" \
    ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
    exec "$program" --width 1280 --height 720 2>&1 >/dev/null) |
    while IFS= read -r l; do printf '%s %s\n' "$EPOCHREALTIME" "$l"; done > "$log" &
  game=$!
  wait_for "screen 1" 1
  [ "$mode" = 1 ] && raise_volumes
  # Hurried confirm and back: the worlds and back again, four times, each
  # key as soon as the screen takes keys.
  for _ in 1 2 3 4; do
    hurry "screen 4" Return
    hurry "screen 1" Escape
  done
  [ "$mode" = 2 ] && raise_volumes
  go "screen 4" Return                            # Start: the worlds
  go "screen 5" Return                            # Forest Falls: the levels
  go "screen 6" Return                            # level 1: its text
  go "screen 17" Return                           # the flight
  wait_for "flow 6" 1
  sleep 3.5
  key Escape                                      # the intro is skipped
  sleep 1.5
  pause_level $(($(count "ingame 1") + 1))        # the music fades out
  resume_level $(($(count "ingame 0") + 1))       # and comes back
  sleep 2.5
  xdotool keydown Right                           # the hero walks to the egg
  wait_line "flow 8" 1
  xdotool keyup Right
  wait_for "screen 5" 2                           # the level screen after it
  rm -f "$next"
  sleep 4
  key Return                                      # the next level, its map gone
  for _ in 1 2 3 4 5; do                          # past its text pages
    [ "$(count "level 102")" -ge 1 ] && break
    [ "$(last_screen)" = "screen 6" ] && key Return
    sleep 1
  done
  wait_for "screen 9" 1                           # it cannot be loaded
  sleep 4
  go "screen 5" Return
  go "screen 4" Escape
  go "screen 1" Escape
  go "screen 3" Down Return; sleep 2              # the options
  go "screen 1" Escape; sleep 2
  key Up Up Return                                # Quit game, from Options
  wait_line "screen 7" 1
  local t=0
  while kill -0 "$game" 2>/dev/null; do
    sleep 0.1; t=$((t + 1)); [ $t -lt 200 ] || fail "the game did not quit"
  done
  game=
  # Where the music must play: the main menu once its fade-in is over up
  # to the flight into the level; the level once its music has come in up
  # to the pause (whose menu fades it out), and from the pause's end up to
  # the jingle of the level's end; from the level screen after it (the menu
  # starts the title music as it builds that screen) up to the flight into
  # the next level; from the menu's word that this level cannot be loaded
  # up to the exit's fade.
  echo "--- $name"
  "$report" "$rec" -1 100 \
    "$(awk -v a="$(at "screen 1")" 'BEGIN { print a + 2.5 }')" "$(at "screen 17")" \
    "$(awk -v a="$(at "flow 6")" 'BEGIN { print a + 3 }')" "$(at "ingame 1")" \
    "$(awk -v a="$(at "ingame 0")" 'BEGIN { print a + 1.5 }')" "$(at "jingle 0")" \
    "$(at "screen 5" 2)" "$(at "screen 17" 2)" \
    "$(awk -v a="$(at "screen 9")" 'BEGIN { print a + 1 }')" "$(at "screen 7")"
}

status=0
if [ $once = 1 ]; then
  run default-then-100 2 || status=1
else
  run default 0 || status=1
  run at-100 1 || status=1
fi
exit $status
