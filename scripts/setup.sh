#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  liblz4-dev clang libclang-rt-dev
  libsdl2-dev libx11-dev libfaudio-dev libepoxy-dev libstb-dev
  libgl1-mesa-dri libegl-mesa0 libgl-dev libegl-dev
  libogg-dev libvorbis-dev
  libcurl4-openssl-dev
  libdw-dev libgtk-3-dev
  libfreetype-dev fonts-dejavu-core libcairo2-dev imagemagick
  xvfb xauth xdotool x11-utils
  sox python3
  libpugixml-dev libexpat1-dev
  libsndfile1-dev
  libfluidsynth-dev timgm6mb-soundfont
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
