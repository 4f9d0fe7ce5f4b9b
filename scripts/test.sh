#!/usr/bin/env bash
# Sets up, builds and runs every test: once plainly, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds every fuzz
# program with clang and runs each briefly over the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  # One X server for the whole run: drawing and dialog tests need a display.
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest -j"$jobs" --output-on-failure --timeout 300)
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-san -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_BENCH=OFF

# Every reader's fuzz program must build and survive a short run (20 s each,
# several at once) from the shipped files; scripts/fuzz.sh says how to run longer.
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKX_FUZZ=ON \
  -DKX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs" --target fuzz_all
KX_FUZZ_BUILD=build-fuzz KX_FUZZ_DATA=build/data bash scripts/fuzz.sh 20
