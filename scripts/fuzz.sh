#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while over its committed seed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 10 seconds each, every target)
#
# New inputs found go to build/fuzz/corpus/<target>, never into the committed seeds; a crash
# leaves its input in build/fuzz/crashes/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
jobs="$(nproc 2>/dev/null || echo 2)"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESSA_FUZZ=ON \
  -DVESSA_BUILD_TESTS=OFF -DVESSA_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz/crashes
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/${t#fuzz_}"
  work="build/fuzz/corpus/${t#fuzz_}"
  mkdir -p "$work"
  echo "fuzz: $t for ${seconds}s"
  build/fuzz/"$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/crashes/"$t"- -print_final_stats=1 "$work" "$seeds" 2>build/fuzz/"$t".log \
    || { tail -40 build/fuzz/"$t".log; echo "fuzz: $t failed; input kept in build/fuzz/crashes/" >&2; exit 1; }
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' build/fuzz/"$t".log | tr '\n' ' '; echo
done
echo "fuzz: no crash"
