#!/usr/bin/env bash
# The browser test end to end: builds the web version (scripts/web.sh), takes the desktop's
# pictures of the same moments, and plays the page in headless Chromium (web/test/play.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
scripts/web.sh setup
scripts/web.sh build
cmake --build build/web-tools -j "$(nproc 2>/dev/null || echo 2)" --target vessa
out="$root/build/web-test"
mkdir -p "$out/desktop" "$out/browser"
if [[ ! -d "$out/node_modules/puppeteer-core" ]]; then
  (cd "$out" && npm install --no-audit --no-fund --silent puppeteer-core@24)
fi
(cd "$out/desktop" && "$root/build/web-tools/vessa/vessa" --assets "$root/assets" --headless --script "$root/web/test/desktop.play" >/dev/null)
VESSA_WEB_TEST_MODULES="$out" node web/test/play.mjs build/web/site "$out/desktop" "$out/browser"
