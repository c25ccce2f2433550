#!/usr/bin/env bash
# Turns the voiced lines into Ogg files under assets/modules/*/sounds/.
#
#   tools/gen_voices.sh [assets/modules/<Module>/lines.txt...]
#
# Without arguments it reads every assets/modules/*/lines.txt. The module is the folder the
# lines file sits in; each line "identifier|speaker|text" becomes
# assets/modules/<Module>/sounds/<identifier>.ogg: espeak-ng speaks it in the speaker's
# voice, sox trims the silence at both ends, adds a little room and normalises, oggenc
# encodes mono 22050 Hz. Output is deterministic (no dither, fixed stream serial numbers),
# and a file is only replaced when its bytes change, so running it again changes nothing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
if [[ $# -gt 0 ]]; then
  files=("$@")
else
  shopt -s nullglob
  files=("$root"/assets/modules/*/lines.txt)
  shopt -u nullglob
fi

for tool in espeak-ng sox oggenc cksum; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "gen_voices: '$tool' is missing; install the asset tools with scripts/setup.sh --assets" >&2
    exit 1
  fi
done
for f in "${files[@]}"; do
  [[ -f "$f" ]] || { echo "gen_voices: no lines file '$f'" >&2; exit 1; }
done

# Voice per speaker: espeak-ng voice, pitch (0-99), words per minute, reverb amount.
voice_of() {
  case "$1" in
    vessa)    echo "en-us+f5 88 150 12" ;;   # a small girl: high and bright, lively
    narrator) echo "en-us+f2 55 135 25" ;;   # warm, a little slower, more room
    troll)    echo "en-us+m3 12 120 35" ;;   # low and slow, a big cave
    *)        return 1 ;;
  esac
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

count=0
declare -A seen=()
for lines in "${files[@]}"; do
  moddir="$(dirname "$(realpath "$lines")")"
  module="$(basename "$moddir")"
  lineno=0
  while IFS= read -r raw || [[ -n "$raw" ]]; do
    lineno=$((lineno + 1))
    line="${raw%$'\r'}"
    [[ -z "${line//[[:space:]]/}" || "$line" =~ ^[[:space:]]*# ]] && continue
    IFS='|' read -r id speaker text <<<"$line"
    where="$lines:$lineno"
    if [[ -z "${id:-}" || -z "${speaker:-}" || -z "${text:-}" ]]; then
      echo "gen_voices: $where: expected identifier|speaker|text" >&2; exit 1
    fi
    # Names become file names: keep them plain so nothing can climb out of assets/.
    if [[ ! "$id" =~ ^[A-Za-z0-9_]+$ || ! "$module" =~ ^[A-Za-z0-9_]+$ ]]; then
      echo "gen_voices: $where: identifier and module may hold only letters, digits and _" >&2; exit 1
    fi
    if [[ -n "${seen[$module/$id]:-}" ]]; then
      echo "gen_voices: $where: '$id' of module '$module' is already at ${seen[$module/$id]}" >&2; exit 1
    fi
    seen[$module/$id]=$where
    if ! params="$(voice_of "$speaker")"; then
      echo "gen_voices: $where: unknown speaker '$speaker'" >&2; exit 1
    fi
    read -r voice pitch speed room <<<"$params"

    outdir="$moddir/sounds"
    out="$outdir/$id.ogg"
    mkdir -p "$outdir"
    # "--" keeps a text starting with "-" from being read as an option.
    espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$tmp/raw.wav" -- "$text"
    sox "$tmp/raw.wav" -D -r 22050 -c 1 -b 16 "$tmp/clean.wav" \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
      reverb "$room" 50 40 norm -1 pad 0.05 0.1
    serial="$(printf '%s' "$module/$id" | cksum | cut -d' ' -f1)"
    oggenc -Q -q 3 --serial "$((serial % 2147483647))" -o "$tmp/out.ogg" "$tmp/clean.wav"
    if ! cmp -s "$tmp/out.ogg" "$out"; then
      mv "$tmp/out.ogg" "$out"
      echo "gen_voices: wrote ${out#$root/}"
    fi
    count=$((count + 1))
  done <"$lines"
done
echo "gen_voices: $count lines up to date"
