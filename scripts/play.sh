#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window. Arguments go to vessa
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
exec build/release/vessa "$@"
