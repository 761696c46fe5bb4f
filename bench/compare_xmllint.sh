#!/usr/bin/env bash
# Times `xmllint --noout` on the files bench_story generates and prints its
# MB/s beside ours. Ours builds the story records as well; xmllint only parses
# (it builds its tree, then throws it away).
#   bench/compare_xmllint.sh [REPEATS]   (default 20 runs of xmllint --repeat)
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-20}
command -v xmllint >/dev/null || { echo "compare_xmllint: xmllint missing (scripts/deps installs libxml2-utils)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
scripts/build default >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; exit 1; }
bin=build/default/bench/bench_story
STORYHUNT_BENCH_DIR="$dir/content" "$bin" --benchmark_out="$dir/ours.json" --benchmark_out_format=json \
  >"$dir/bench.log" 2>&1 || { cat "$dir/bench.log" >&2; exit 1; }

xml="$dir/content/TemplateStory/XML"
startup=("$xml/StoryBook.xml" "$xml/ActorNames.xml" "$xml/LocationNames.xml" "$xml/HiddenScenes.xml" "$xml/EditorCharacter.xml")
scene=("$xml/1/_usa/scene_1.xml")

# Bytes per second of one of our benchmarks, from the JSON report.
ours() {
  awk -v name="\"$1\"" '$1 == "\"name\":" && $2 == name "," { found = 1 }
    found && $1 == "\"bytes_per_second\":" { gsub(",", "", $2); print $2; exit }' "$dir/ours.json"
}

# xmllint --repeat parses each file 100 times in one process, so start-up of
# the process is a small share of the time.
lint() {
  local bytes=0 f start end
  for f in "$@"; do bytes=$((bytes + $(stat -c %s "$f"))); done
  start=$(date +%s%N)
  for _ in $(seq "$repeats"); do xmllint --noout --repeat "$@"; done
  end=$(date +%s%N)
  awk -v b="$bytes" -v r="$repeats" -v ns="$((end - start))" 'BEGIN { printf "%.1f", b * 100 * r / (ns / 1e9) / 1e6 }'
}

mb() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1e6 }'; }

printf "%-34s %12s %16s\n" "files" "ours MB/s" "xmllint MB/s"
printf "%-34s %12s %16s\n" "start-up (book + 4 tables, $(du -ch "${startup[@]}" | tail -1 | cut -f1))" \
  "$(mb "$(ours BM_SetStoryBook)")" "$(lint "${startup[@]}")"
printf "%-34s %12s %16s\n" "scene ($(du -h "${scene[0]}" | cut -f1))" \
  "$(mb "$(ours BM_ReadXMLScene)")" "$(lint "${scene[@]}")"
