#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build (cmake -DKX_FUZZ=ON with clang, target
# fuzz_all) for a while, several at once, each starting from the shipped files its
# build names (and the seeds it makes itself). Fails when a program is missing or
# finds a crash, a hang, a leak or an oversized allocation.
#
#   bash scripts/fuzz.sh [seconds per program] [program...]
#
# KX_FUZZ_BUILD (default build-fuzz) is the fuzz build, KX_FUZZ_DATA (default
# build/data) the data build's folder, KX_FUZZ_JOBS (default: processors, at most 8) how many
# run at once. Each program's corpus, log and any crashing input stay in
# <build>/fuzz/runs/<program>/; a crash is replayed by running the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build=$(realpath "${KX_FUZZ_BUILD:-build-fuzz}")
data=$(realpath "${KX_FUZZ_DATA:-build/data}")
# About half a gigabyte each: at most eight at once unless asked.
cores=$(nproc)
parallel=${KX_FUZZ_JOBS:-$(( cores < 8 ? cores : 8 ))}
list=$build/fuzz/targets.txt
runs=$build/fuzz/runs

if [[ ! -f $list || ! -d $data ]]; then
  echo "fuzz.sh: no fuzz build at $build or no data at $data" >&2
  exit 1
fi
mkdir -p "$runs"
leaks=$(realpath tests/support/fuzz/fuzz_leaks.supp)

run_one() {
  local name=$1; shift
  local dir=$runs/$name
  # The corpus grows from run to run; seeds are taken afresh.
  rm -rf "$dir/seeds" "$dir/log" "$dir/status"
  mkdir -p "$dir/corpus" "$dir/seeds"
  if [[ ! -x $build/fuzz/$name ]]; then
    echo "missing program" > "$dir/log"
    echo 1 > "$dir/status"
    return
  fi
  local pattern file
  for pattern in "$@"; do
    for file in $(cd "$data" && compgen -G "$pattern" || true); do
      (cd "$data" && cp -r --parents "$file" "$dir/seeds/")
    done
  done
  local status=0
  KX_FUZZ_DATA=$data KX_FUZZ_SEEDS=$dir/seeds SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    LP_NUM_THREADS=1 LSAN_OPTIONS=suppressions=$leaks \
    "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$dir/" \
      "$dir/corpus" "$dir/seeds" > "$dir/log" 2>&1 || status=$?
  echo "$status" > "$dir/status"
}

names=()
while read -r name seeds; do
  [[ -z $name ]] && continue
  if [[ $# -gt 0 && ! " $* " =~ " $name " ]]; then
    continue
  fi
  names+=("$name")
  # shellcheck disable=SC2086
  run_one "$name" $seeds &
  while (( $(jobs -rp | wc -l) >= parallel )); do
    wait -n || true
  done
done < "$list"
wait

failed=0
for name in "${names[@]}"; do
  dir=$runs/$name
  status=$(cat "$dir/status" 2>/dev/null || echo 1)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' || echo 0)
  if [[ $status != 0 ]]; then
    failed=1
    echo "FAILED $name (exit $status, $execs inputs); the end of $dir/log:"
    tail -n 40 "$dir/log"
  else
    echo "ok     $name: $execs inputs in ${seconds} s"
  fi
done
exit $failed
