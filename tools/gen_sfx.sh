#!/usr/bin/env bash
# Makes the sound effects and the background tune with sox and puts them into the sounds/
# folders of the modules that use them.
#
#   tools/gen_sfx.sh
#
# Everything is synthesised (no samples), rendered at 44100 Hz, then written mono 22050 Hz
# Ogg Vorbis. Output is deterministic (no dither, fixed stream serial numbers) and a file is
# only replaced when its bytes change, so running it again changes nothing.
set -euo pipefail

# Which module gets which sounds: "module: name..." where a name is an effect of this script
# or "alias=effect" to store an effect under another linkage name.
# The names are the linkage names the games play: `soundG` is the wrong sound and a lost life,
# `bad_sound` the last life, a time-out or being caught, `soundC` a right answer, `beep_click` a
# catch.
MODULES=(
  "Demo: pop=aparitie_in"
  "main: aparitie_in aparitie_out magic lacat corect gresit rau beep soundB"
  "Orlavine: aparitie_in aparitie_out magic lacat corect gresit rau beep soundB soundG=gresit bad_sound=rau"
  "Skarvelle: aparitie_in aparitie_out magic lacat beep beep_click soundC=corect soundG=gresit bad_sound=rau iarna=soundB"
  "ScoreTest: beep muzica=magic"
)

# Loudness, as the RMS level of the whole sound (sox stats), with peaks under PEAK_DB. The
# effects sit 3 dB over the voices' -20: most last under half a second, and the ear hears so
# short a sound quieter than its RMS says. The music stays 6 dB under the voices it plays under.
EFFECT_RMS_DB=-17
MUSIC_RMS_DB=-26
MUSIC=(soundB)
PEAK_DB=-2

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

for tool in sox oggenc cksum; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "gen_sfx: '$tool' is missing; install the asset tools with scripts/setup.sh --assets" >&2
    exit 1
  fi
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

RATE=44100
# A silent source at the working rate; no dither (-D) and repeatable noise (-R), so runs
# are identical.
syn() { local out="$1"; shift; sox -R -D -r "$RATE" -c 1 -b 16 -n "$tmp/$out" "$@"; }
fx() { local in="$1" out="$2"; shift 2; sox -D "$tmp/$in" "$tmp/$out" "$@"; }
mix() { local out="$1"; shift; local a=(); for f in "$@"; do a+=("$tmp/$f"); done; sox -D -m "${a[@]}" "$tmp/$out"; }
cat_() { local out="$1"; shift; local a=(); for f in "$@"; do a+=("$tmp/$f"); done; sox -D "${a[@]}" "$tmp/$out"; }

# --- effects --------------------------------------------------------------------------
# Pitches are semitones from A4 (sox's %n): C5 = %3, E5 = %7, G5 = %10, C6 = %15.

make_aparitie_in() {   # a bubble appearing: a quick rising pop
  syn aparitie_in.wav synth 0.16 sine 320:1150 sine mix 640:2300 fade q 0.004 0.16 0.09 gain -6
}
make_aparitie_out() {  # the bubble going away: the same pop, falling
  syn aparitie_out.wav synth 0.16 sine 1150:300 sine mix 2300:600 fade q 0.004 0.16 0.09 gain -6
}
make_magic() {         # a sparkle: a fast high arpeggio that rings out
  local notes=(%15 %19 %22 %27 %31 %34) parts=() i=0
  for n in "${notes[@]}"; do
    syn "m$i.wav" synth 0.07 sine "$n" sine mix "%$(( ${n#%} + 12 ))" fade q 0.003 0.07 0.04 gain -9
    parts+=("m$i.wav"); i=$((i + 1))
  done
  cat_ m_arp.wav "${parts[@]}"
  fx m_arp.wav magic.wav pad 0 0.7 reverb 80 50 100 fade q 0 1.12 0.5 norm -3
}
make_lacat() {         # a lock breaking: a crack, a metal ring and a thud
  syn l_crack.wav synth 0.06 whitenoise fade q 0.001 0.06 0.05 sinc 1500-6000 gain -2
  syn l_ring.wav synth 0.45 sine 1480 sine mix 2217 sine mix 3310 fade q 0.002 0.45 0.4 gain -10
  syn l_thud.wav synth 0.25 sine 140:45 fade q 0.002 0.25 0.2 gain -3
  mix l_mix.wav l_crack.wav l_ring.wav l_thud.wav
  fx l_mix.wav lacat.wav norm -2
}
make_corect() {        # right: two bright rising notes
  syn c1.wav synth 0.12 triangle %7 sine mix %19 fade q 0.004 0.12 0.05 gain -6
  syn c2.wav synth 0.35 triangle %12 sine mix %24 fade q 0.004 0.35 0.28 gain -6
  cat_ c_seq.wav c1.wav c2.wav
  fx c_seq.wav corect.wav reverb 20 norm -3
}
make_gresit() {        # wrong: two low buzzy notes going down
  syn g1.wav synth 0.15 square %-14 fade q 0.005 0.15 0.04 gain -12
  syn g2.wav synth 0.32 square %-19 fade q 0.005 0.32 0.2 gain -12
  cat_ g_seq.wav g1.wav g2.wav
  fx g_seq.wav gresit.wav lowpass 1800 norm -4
}
make_rau() {           # bad: a sad falling "wah wah wah"
  syn r1.wav synth 0.28 sawtooth %-7 fade q 0.02 0.28 0.06 gain -12
  syn r2.wav synth 0.28 sawtooth %-8 fade q 0.02 0.28 0.06 gain -12
  syn r3.wav synth 0.28 sawtooth %-9 fade q 0.02 0.28 0.06 gain -12
  syn r4.wav synth 0.7 sawtooth %-10 fade q 0.02 0.7 0.4 tremolo 6 40 gain -12
  cat_ r_seq.wav r1.wav r2.wav r3.wav r4.wav
  fx r_seq.wav rau.wav lowpass 1100 norm -4
}
make_beep() {          # a short clean beep
  syn beep.wav synth 0.15 sine 880 fade q 0.005 0.15 0.03 gain -6
}
make_beep_click() {    # a catch: a quick bright plink, two notes a fourth apart
  syn bc1.wav synth 0.05 sine %15 sine mix %27 fade q 0.002 0.05 0.03 gain -6
  syn bc2.wav synth 0.13 sine %20 sine mix %32 fade q 0.002 0.13 0.11 gain -6
  cat_ beep_click.wav bc1.wav bc2.wav
}

# --- background tune ------------------------------------------------------------------
# Twelve bars of 4/4 at 120 beats a minute: 24 s exactly, so it loops on the beat. Every
# note fades inside its own length and the last beat rests, so the end meets the start
# without a click.
BEAT=$((RATE / 2))
# One bar per entry: chord (three pitches) and bass root; melody as pitch:beats pairs.
CHORDS=("-9 -5 -2" "-4 0 3" "-2 2 5" "-9 -5 -2" "-12 -9 -5" "-7 -4 0" "-2 2 5" "-9 -5 -2"
        "-4 0 3" "-2 2 5" "-9 -5 -2" "-9 -5 -2")
BASS=(-21 -16 -14 -21 -24 -19 -14 -21 -16 -14 -21 -21)
MELODY=("7:1 10:1 7:1 3:1" "8:1 12:1 15:2" "14:1 12:1 10:1 5:1" "7:2 3:2"
        "12:1 15:1 12:1 7:1" "8:1 5:1 8:1 12:1" "10:1 14:1 17:1 14:1" "15:2 10:2"
        "12:1 10:1 8:1 12:1" "10:1 8:1 7:1 5:1" "7:1 10:1 15:1 10:1" "3:3 r:1")

make_soundB() {
  local mel=() chd=() bas=() bar=0 k=0
  for bar in "${!CHORDS[@]}"; do
    read -r a b c <<<"${CHORDS[$bar]}"
    syn "ch$bar.wav" synth "$((4 * BEAT))s" sine "%$a" sine mix "%$b" sine mix "%$c" \
      fade h 0.08 "$((4 * BEAT))s" 0.5 gain -22
    chd+=("ch$bar.wav")
    local root="${BASS[$bar]}"
    syn "bs${bar}a.wav" synth "$((2 * BEAT))s" pluck "%$root" gain -8
    syn "bs${bar}b.wav" synth "$((2 * BEAT))s" pluck "%$((root + 7))" gain -10
    bas+=("bs${bar}a.wav" "bs${bar}b.wav")
    for note in ${MELODY[$bar]}; do
      local p="${note%%:*}" beats="${note##*:}" len
      len=$((beats * BEAT))
      if [[ "$p" == r ]]; then
        syn "n$k.wav" trim 0 "${len}s"
      else
        syn "n$k.wav" synth "${len}s" pluck "%$p" triangle mix "%$p" fade q 0.005 "${len}s" 0.12 gain -12
      fi
      mel+=("n$k.wav"); k=$((k + 1))
    done
  done
  cat_ mel.wav "${mel[@]}"
  cat_ chd.wav "${chd[@]}"
  cat_ bas.wav "${bas[@]}"
  mix tune.wav mel.wav chd.wav bas.wav
  fx tune.wav soundB.wav norm -3
}

# --- write into the modules ---------------------------------------------------------------
encode() {  # encode <effect> <module> <linkage name>
  local effect="$1" module="$2" name="$3"
  local outdir="$root/assets/modules/$module/sounds" serial
  local out="$outdir/$name.ogg"
  mkdir -p "$outdir"
  if [[ ! -f "$tmp/$effect.22k.wav" ]]; then
    local n
    n="$(soxi -s "$tmp/$effect.wav")"
    # Keep the exact length across the rate change, so the tune still loops on the beat
    # (-V1: the pad is cut by the trim, which sox would warn about).
    sox -V1 -D "$tmp/$effect.wav" -r 22050 "$tmp/$effect.lvl.wav" rate -v pad 0 0.05 trim 0 "$(( n / 2 ))s"
    # Level by gain alone, so every length (the tune's 24 s above all) stays exact.
    local target="$EFFECT_RMS_DB" rms peak gain m
    for m in "${MUSIC[@]}"; do [[ "$m" == "$effect" ]] && target="$MUSIC_RMS_DB"; done
    read -r rms peak < <(sox "$tmp/$effect.lvl.wav" -n stats 2>&1 |
      awk '/^RMS lev dB/ { r = $4 } /^Pk lev dB/ { p = $4 } END { print r, p }')
    gain="$(awk -v t="$target" -v r="$rms" -v p="$peak" -v c="$PEAK_DB" \
      'BEGIN { g = t - r; if (p + g > c) g = c - p; printf "%.2f", g }')"
    sox -D "$tmp/$effect.lvl.wav" "$tmp/$effect.22k.wav" gain "$gain"
  fi
  serial="$(printf '%s' "$module/$name" | cksum | cut -d' ' -f1)"
  oggenc -Q -q 3 --serial "$((serial % 2147483647))" -o "$tmp/out.ogg" "$tmp/$effect.22k.wav"
  if ! cmp -s "$tmp/out.ogg" "$out"; then
    mv "$tmp/out.ogg" "$out"
    echo "gen_sfx: wrote ${out#$root/}"
  fi
}

declare -A made=()
total=0
for entry in "${MODULES[@]}"; do
  module="${entry%%:*}"
  for item in ${entry#*:}; do
    name="${item%%=*}"; effect="${item#*=}"
    if ! declare -F "make_$effect" >/dev/null; then
      echo "gen_sfx: module $module: unknown effect '$effect'" >&2; exit 1
    fi
    if [[ -z "${made[$effect]:-}" ]]; then "make_$effect"; made[$effect]=1; fi
    encode "$effect" "$module" "$name"
    total=$((total + 1))
  done
done
echo "gen_sfx: $total sounds up to date"
