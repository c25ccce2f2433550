#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: a release build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer (VESSA_SKIP_SANITIZE=1 skips it), then a
# short run of each fuzz target (VESSA_SKIP_FUZZ=1 skips it), then the browser build played in
# headless Chromium (VESSA_SKIP_WEB=1 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/build.sh release
ctest --test-dir build/release --output-on-failure -j "$jobs"

if [[ "${VESSA_SKIP_SANITIZE:-0}" != 1 ]]; then
  scripts/build.sh sanitize
  # Font and GLib caches live for the whole process; they are not our leaks.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
fi

# A short run of every fuzz target (longer runs: scripts/fuzz.sh 600).
if [[ "${VESSA_SKIP_FUZZ:-0}" != 1 ]]; then
  scripts/fuzz.sh 10
fi
# The game in a browser: builds the WebAssembly version (its libraries once, from Debian source)
# and plays it in headless Chromium against the desktop's screenshots; about 4 to 5 minutes from a
# clean checkout once emscripten and chromium are installed.
if [[ "${VESSA_SKIP_WEB:-0}" != 1 ]]; then
  web/test/run.sh
fi
echo "all tests passed"
