#!/bin/sh
# The shipped levels at a glance: size, eggs, monsters and items of each map,
# and the frames its solution takes to win (played under Xvfb).
#   usage: scripts/level_report.sh [build folder]
set -e
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
maps=$(find "$root/content/levels" -name '*.txt' ! -path '*/test/*' | sort)
"$build/tools/level/level_report" $maps
echo
printf '%-52s %s\n' "level" "solution"
for map in $maps; do
    result=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/solve/solve_level" \
        --data "$build/data" --no-render "$map" "${map%.txt}.solution" 2>/dev/null | tail -n 1)
    printf '%-52s %s\n' "${map#$root/content/levels/}" "$result"
done
