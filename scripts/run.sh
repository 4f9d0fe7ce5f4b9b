#!/usr/bin/env bash
# Sets up and builds the program, then starts it on its shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/pollimo ]; then
  cd data && exec ../build/pollimo "$@"
fi
echo "Built the libraries and tools; the program itself is not part of this build yet."
