#!/usr/bin/env bash
# The game's CPU use at rest in the main menu, per thread, under a virtual X
# display:   bash scripts/idle_cpu.sh [settle seconds] [measured seconds]
# Prints the main thread's cores busy apart from the driver's threads.
set -euo pipefail
settle=${1:-8}
span=${2:-10}
cd "$(dirname "$0")/../build/data"
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
KX_WINDOWED_ONLY=1 XDG_DATA_HOME="$user" xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  ../pollimo --width 1280 --height 720 & game=$!
  sleep '"$settle"'
  ticks() { for t in /proc/$game/task/*; do
    echo "$(basename "$t") $(cat "$t/comm" | tr " " _) $(cut -d")" -f2 "$t/stat" | awk "{print \$12 + \$13}")"
  done; }
  ticks > "'"$user"'/a"; sleep '"$span"'; ticks > "'"$user"'/b"
  kill $game; wait $game || true
  hz=$(getconf CLK_TCK)
  join <(sort "'"$user"'/a") <(sort "'"$user"'/b") | awk -v hz=$hz -v span='"$span"' -v main=$game "
    { used = (\$5 - \$3) / hz / span
      if (\$1 == main) { printf \"main thread          %.3f cores\\n\", used }
      else { name = \$2; sub(/-[0-9]+\$/, \"\", name); other[name] += used } }
    END { for (n in other) printf \"%-20s %.3f cores\\n\", n, other[n] }"'
