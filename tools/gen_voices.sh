#!/usr/bin/env bash
# Turns the voiced lines into Ogg files under assets/modules/*/sounds/.
#
#   tools/gen_voices.sh [assets/modules/<Module>/lines.txt...]
#   tools/gen_voices.sh --compare <speaker> "<text>" <folder>
#
# Without arguments it reads every assets/modules/*/lines.txt. The module is the folder the
# lines file sits in; each line "identifier|speaker|text" becomes
# assets/modules/<Module>/sounds/<identifier>.ogg, spoken in the speaker's voice (the table
# below), trimmed, levelled to one loudness and encoded mono 22050 Hz Vorbis. Output is
# deterministic (no dither, fixed stream serial numbers) and a file is only replaced when its
# bytes change, so running it again changes nothing.
#
# --compare writes <folder>/<speaker>-raw.png and <folder>/<speaker>-shaped.png, spectrograms of
# the bare synthesiser and of the finished voice, and the two WAV files, for tuning a voice by eye
# and ear.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

# The voice of each speaker, one line each:
#
#   synthesiser  formant-shift  pitch-shift  sox effects...
#
# Synthesisers: festival:<voice> (an HTS or diphone voice of Festival; a diphone voice may add
# :<mean F0 Hz>:<F0 spread Hz>, which Festival's own intonation then follows), flite:<voice>, and
# espeak:<voice>:<pitch 0-99>:<words a minute> for a speaker or a language Festival lacks.
# The formant shift (semitones, sox pitch) moves the whole voice, as a smaller or bigger throat
# would; the pitch shift (semitones, rubberband keeping the formants) then raises or lowers only
# the note the speaker speaks on, so a big pitch change does not turn into a chipmunk. The sox
# effects set the pace (tempo), the colour (equaliser) and the room (reverb). Loudness, trimming
# and the final format are the same for every speaker and are not part of a voice.
voice_of() {
  case "$1" in
    # A bright young girl: the natural HTS voice, a child's shorter throat (+2), a higher note
    # (+5 more), a little quicker, air and presence lifted, a small room.
    vessa)    echo "festival:cmu_us_slt_arctic_hts +2 +5 tempo -s 1.06 highpass 110 equalizer 3000 1q +3 treble +3 7k reverb 10 50 30" ;;
    # A calm storyteller: the same natural voice, lower and slower, warmer, a larger room.
    narrator) echo "festival:cmu_us_slt_arctic_hts -1 -1 tempo -s 0.92 highpass 70 bass +3 250 treble -2 5k reverb 30 50 60" ;;
    # A squawky bird: a diphone voice sung high and wide, a tiny throat, all beak (mid band),
    # raspy and quick.
    parrot)   echo "festival:kal_diphone:220:55 +5 +2 tempo -s 1.08 highpass 500 equalizer 1900 0.8q +9 lowpass 6500 overdrive 6 40 reverb 5 50 20" ;;
    # The companion: a cheerful little fellow, a male voice made small and high, bouncy, a touch
    # nasal.
    zibbo)    echo "flite:rms +3 +7 tempo -s 1.12 highpass 150 equalizer 1200 1.2q +5 treble +2 6k reverb 8 50 30" ;;
    # The magic book: an old, kind voice that seems to come from far inside the pages.
    book)     echo "flite:awb -1 -1 tempo -s 0.9 highpass 80 bass +2 200 equalizer 2500 1q -2 chorus 0.7 0.8 35 0.3 0.3 2 -t reverb 30 50 60" ;;
    # The troll: deep, slow and rough, a big throat and a cave around it.
    troll)    echo "festival:ked_diphone:85:12 -4 -1 tempo -s 0.85 lowpass 3500 bass +6 150 overdrive 8 20 reverb 30 50 60" ;;
    # The fox: sly and smooth, a light male voice a little high, nasal, close to the ear.
    fox)      echo "flite:kal16 +1 +3 tempo -s 1.0 highpass 120 equalizer 1400 1.5q +6 treble +1 5k reverb 12 50 30" ;;
    # The owl: slow and hooty, a round low middle, a wood around it.
    owl)      echo "festival:ked_diphone:120:25 -2 +1 tempo -s 0.88 highpass 90 equalizer 500 1q +4 lowpass 4500 reverb 35 50 70" ;;
    # The squirrel: quick and chattery, small and bright.
    squirrel) echo "flite:slt +4 +4 tempo -s 1.18 highpass 200 treble +4 5k reverb 6 50 20" ;;
    # The rabbit: a shy little voice, soft at the top, close.
    rabbit)   echo "flite:awb +4 +6 tempo -s 0.95 highpass 150 lowpass 5500 equalizer 900 1q +3 reverb 8 50 20" ;;
    # The snowman: jolly, round and deep-chested.
    snowman)  echo "flite:rms -2 -2 tempo -s 0.95 highpass 60 bass +4 200 equalizer 400 1q +3 treble -2 5k reverb 20 50 50" ;;
    *)        return 1 ;;
  esac
}

# One loudness for every voice: the RMS level of the whole trimmed line, as sox's stats report
# it, with the peaks kept below PEAK_DB. The effects have their own target (gen_sfx.sh).
VOICE_RMS_DB=-20
PEAK_DB=-2
RATE=22050

need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "gen_voices: '$tool' is missing; install the asset tools with scripts/setup.sh --assets" >&2
      exit 1
    fi
  done
}
need sox oggenc cksum awk

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Float WAV between the steps, so no step clips and nothing is dithered.
F=(-e floating-point -b 32)

# synth <engine> <text file> <out.wav>: the bare synthesiser.
synth() {
  local engine="$1" text="$2" out="$3" kind voice a b
  IFS=: read -r kind voice a b <<<"$engine"
  case "$kind" in
    festival)
      need text2wave
      # text2wave evaluates one expression per -eval, hence the begin.
      local scm="(voice_$voice)"
      if [[ -n "${a:-}" ]]; then
        scm="(begin $scm (set! int_lr_params (cons (list 'target_f0_mean $a) (cons (list 'target_f0_std ${b:-20}) int_lr_params))))"
      fi
      if ! text2wave -eval "$scm" "$text" -o "$tmp/fest.wav" >"$tmp/fest.log" 2>&1 || [[ ! -s "$tmp/fest.wav" ]]; then
        echo "gen_voices: Festival could not speak with voice '$voice':" >&2; cat "$tmp/fest.log" >&2; exit 1
      fi
      sox -D "$tmp/fest.wav" "${F[@]}" "$out"
      ;;
    flite)
      need flite
      flite -voice "$voice" -f "$text" -o "$tmp/flite.wav"
      sox -D "$tmp/flite.wav" "${F[@]}" "$out"
      ;;
    espeak)
      need espeak-ng
      espeak-ng -v "$voice" -p "${a:-50}" -s "${b:-150}" -f "$text" -w "$tmp/espeak.wav"
      sox -D "$tmp/espeak.wav" "${F[@]}" "$out"
      ;;
    *)
      echo "gen_voices: unknown synthesiser '$kind'" >&2; exit 1 ;;
  esac
}

# shape <voice line> <raw.wav> <out.wav>: formant and pitch shift, then the speaker's effects.
shape() {
  local params="$2" in="$3" out="$4" engine formant pitch effects
  read -r engine formant pitch effects <<<"$params"
  # Work at 32 kHz with headroom; the silence around the words goes first so the effects see
  # only speech (the reverb tail is trimmed again later).
  sox -D "$in" "${F[@]}" "$tmp/s0.wav" norm -12 rate -v 32000 \
    silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse
  local cur="$tmp/s0.wav"
  if [[ "$formant" != "0" && "$formant" != "+0" ]]; then
    sox -D "$cur" "$tmp/s1.wav" pitch "$(awk -v s="$formant" 'BEGIN { printf "%d", s * 100 }')"
    cur="$tmp/s1.wav"
  fi
  if [[ "$pitch" != "0" && "$pitch" != "+0" ]]; then
    need rubberband
    # R3 engine with formant preservation: the note moves, the throat stays.
    rubberband -q -3 -F -p "$pitch" "$cur" "$tmp/s2.wav" >/dev/null 2>&1
    cur="$tmp/s2.wav"
  fi
  # rubberband's float WAV lacks a header field sox only warns about (-V1 keeps that quiet;
  # the levels here are far from clipping).
  # shellcheck disable=SC2086  # the effects are a list of words on purpose
  sox -V1 -D "$cur" "${F[@]}" "$out" $effects
}

# level <in.wav> <out.wav> <target RMS dB>: one loudness, a soft ceiling, tight ends.
level() {
  local in="$1" out="$2" target="$3" rms gain peak
  # Trim the ends again (the reverb tail to where it fades out), even the line out a little so
  # quiet syllables do not sink (with a look-ahead so peaks are caught in time), and fade the
  # very ends so a line never starts or stops with a click.
  # The short pads go on before measuring, so a short line is not measured louder than it plays.
  sox -D "$in" "${F[@]}" "$tmp/l0.wav" norm -6 \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
    compand 0.005,0.15 6:-60,-60,-36,-30,-18,-14,0,-6 0 -90 0.005 \
    fade q 0.01 reverse fade q 0.04 reverse pad 0.05 0.1
  rms="$(sox "$tmp/l0.wav" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')"
  gain="$(awk -v t="$target" -v r="$rms" 'BEGIN { printf "%.2f", t - r }')"
  # The few peaks that would pass the ceiling are held under it by a fast limiter with a short
  # look-ahead; only if one still passes is the whole line turned down.
  sox -D "$tmp/l0.wav" "${F[@]}" "$tmp/l1.wav" gain "$gain" rate -v "$RATE" \
    compand 0.0005,0.08 6:"$((PEAK_DB - 3))","$((PEAK_DB - 3))",0,"$PEAK_DB" 0 -90 0.001
  peak="$(sox "$tmp/l1.wav" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')"
  gain="$(awk -v p="$peak" -v c="$PEAK_DB" 'BEGIN { printf "%.2f", (p > c) ? c - p : 0 }')"
  sox -D "$tmp/l1.wav" -b 16 -e signed-integer "$out" gain "$gain"
}

speak() {  # speak <speaker> <text> <out.wav> [raw copy]
  local speaker="$1" text="$2" out="$3" params
  params="$(voice_of "$speaker")"
  printf '%s\n' "$text" >"$tmp/text.txt"
  synth "${params%% *}" "$tmp/text.txt" "$tmp/raw.wav"
  [[ -n "${4:-}" ]] && cp "$tmp/raw.wav" "$4"
  shape "$speaker" "$params" "$tmp/raw.wav" "$tmp/shaped.wav"
  level "$tmp/shaped.wav" "$out" "$VOICE_RMS_DB"
}

if [[ "${1:-}" == "--compare" ]]; then
  [[ $# -eq 4 ]] || { echo "usage: gen_voices.sh --compare <speaker> \"<text>\" <folder>" >&2; exit 1; }
  speaker="$2" text="$3" dir="$4"
  voice_of "$speaker" >/dev/null || { echo "gen_voices: unknown speaker '$speaker'" >&2; exit 1; }
  mkdir -p "$dir"
  speak "$speaker" "$text" "$dir/$speaker-shaped.wav" "$dir/$speaker-raw.wav"
  for kind in raw shaped; do
    sox "$dir/$speaker-$kind.wav" -n remix 1 rate 16k spectrogram -x 1200 -y 400 -z 80 \
      -t "$speaker, $kind: $text" -o "$dir/$speaker-$kind.png"
  done
  echo "gen_voices: wrote $dir/$speaker-raw.png and $dir/$speaker-shaped.png"
  exit 0
fi

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  shopt -s nullglob
  files=("$root"/assets/modules/*/lines.txt)
  shopt -u nullglob
fi
for f in "${files[@]}"; do
  [[ -f "$f" ]] || { echo "gen_voices: no lines file '$f'" >&2; exit 1; }
done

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
    if ! voice_of "$speaker" >/dev/null; then
      echo "gen_voices: $where: unknown speaker '$speaker'" >&2; exit 1
    fi

    outdir="$moddir/sounds"
    out="$outdir/$id.ogg"
    mkdir -p "$outdir"
    speak "$speaker" "$text" "$tmp/clean.wav"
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
