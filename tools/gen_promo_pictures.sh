#!/usr/bin/env bash
# Renders the packaged promotion pictures (tiles of the exit dialog and the more-games
# panel) from tools/art/game*.svg. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command -v rsvg-convert >/dev/null || { echo "gen_promo_pictures: install librsvg2-bin" >&2; exit 1; }
for n in 1 2 3; do
  rsvg-convert -w 150 -h 150 "$root/tools/art/game$n.svg" -o "$root/assets/promo/promo$n.png"
  cp "$root/assets/promo/promo$n.png" "$root/assets/moreGames/game$n.png"
done
echo "gen_promo_pictures: assets/promo/promo1-3.png, assets/moreGames/game1-3.png"
