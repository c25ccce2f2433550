#!/usr/bin/env bash
# Configures and builds one variant: release (default) or sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."
variant="${1:-release}"
jobs="$(nproc 2>/dev/null || echo 2)"
case "$variant" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESSA_WERROR=ON >/dev/null ;;
  sanitize)
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESSA_SANITIZE=ON \
      -DVESSA_WERROR=ON -DVESSA_BUILD_BENCH=OFF >/dev/null ;;
  *) echo "build.sh: unknown variant '$variant' (release or sanitize)" >&2; exit 2 ;;
esac
cmake --build "build/$variant" -j "$jobs"
