#!/bin/sh
# Instructions per output sample of the synthesizer's heaviest mix, counted by callgrind over a
# fixed number of chunks (BM_HeaviestMixFixed). Usage: bench/callgrind-mix.sh [path/to/mirelo_bench]
set -eu
bench=${1:-build-rel/bench/mirelo_bench}
samples_per_chunk=2756
out=$(mktemp)
json=$(mktemp)
trap 'rm -f "$out" "$json"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*HeaviestMix::RenderChunk*' \
  "$bench" --benchmark_filter='^BM_HeaviestMixFixed' --benchmark_format=json >"$json" 2>/dev/null
chunks=$(sed -n 's/.*"iterations": *\([0-9]*\).*/\1/p' "$json" | head -n 1)
ir=$(callgrind_annotate "$out" | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,)
echo "$ir instructions over $chunks chunks of $samples_per_chunk samples:" \
  "$(awk -v ir="$ir" -v n="$((chunks * samples_per_chunk))" 'BEGIN { printf "%.1f", ir / n }') per output sample"
