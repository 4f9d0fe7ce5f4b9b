#!/usr/bin/env bash
# Sets up and builds the program, then starts it on its shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# The game runs in the data folder the build made.
cd build/data && exec ../pollimo "$@"
