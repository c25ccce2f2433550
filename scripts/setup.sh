#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Safe to run again:
# only missing packages are installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev
  libyaml-cpp-dev libpugixml-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libvorbis-dev
  xvfb xauth
  clang libclang-rt-14-dev libfuzzer-14-dev
)
# Only needed to regenerate the committed sounds; pass --assets to get them.
ASSET_PACKAGES=(
  espeak-ng festival festvox-us-slt-hts festvox-kallpc16k festvox-kdlpc16k flite rubberband-cli
  sox libsox-fmt-all vorbis-tools librsvg2-bin
)

want=("${PACKAGES[@]}")
if [[ "${1:-}" == "--assets" ]]; then want+=("${ASSET_PACKAGES[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [[ "$(id -u)" -ne 0 ]]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
