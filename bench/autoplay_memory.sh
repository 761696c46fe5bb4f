#!/usr/bin/env bash
# Peak memory (maximum resident set) of headless autoplays of the demo: all
# of chapter 1 from its first scene, the first story screen alone (open for
# one second of play), and the whole story from the main menu to its end.
# Also prints the seconds of play, the wall-clock time and the lines
# played, and for the whole story what the pictures of a few screens cost
# (`autoplay --picture-memory`, at each screen's fullest frame).
#   bench/autoplay_memory.sh [LANG] [ANSWERS]   (default _usa 0,0)
# STORYHUNT_BIN=path measures another build (it is then not built here).
set -euo pipefail
cd "$(dirname "$0")/.."
lang=${1:-_usa}
answers=${2:-0,0}
[ -x /usr/bin/time ] || { echo "autoplay_memory: /usr/bin/time missing (the Debian package time)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bin=${STORYHUNT_BIN:-build/default/src/app/storyhunt}
if [ -z "${STORYHUNT_BIN:-}" ]; then
  scripts/build default >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; exit 1; }
fi

# Runs the program under GNU time, expecting exit code $1; prints "<peak KiB> <wall seconds>".
measure() {
  local expect=$1 out=$2 code=0
  shift 2
  /usr/bin/time -f '%M %e' -o "$dir/time" "$bin" "$@" >"$out" 2>"$out.err" || code=$?
  if [ "$code" != "$expect" ]; then
    echo "autoplay_memory: storyhunt $* exited $code:" >&2
    tail -5 "$out.err" >&2
    exit 1
  fi
  tail -1 "$dir/time"  # after its "exited with non-zero status" line
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

read -r one_kib one_s < <(measure 1 "$dir/one" autoplay --from scene_1 --lang "$lang" --max-seconds 1)
read -r play_kib play_s < <(measure 0 "$dir/play" autoplay --from scene_1 --until chapter --lang "$lang" \
  --answers "$answers" --transcript "$dir/transcript.jsonl")
lines=$(grep -c '"event":"line"' "$dir/transcript.jsonl" || true)
read -r end_kib end_s < <(measure 0 "$dir/end" autoplay --until end --lang "$lang" --picture-memory)
printf 'autoplay of chapter 1 (%s, answers %s): peak %s MiB, %s s wall, %d lines\n' \
  "$lang" "$answers" "$(mib "$play_kib")" "$play_s" "$lines"
printf '  %s\n' "$(tail -1 "$dir/play")"
printf 'scene_1 open for 1 s of play:              peak %s MiB, %s s wall\n' "$(mib "$one_kib")" "$one_s"
printf 'autoplay of the whole demo (%s):          peak %s MiB, %s s wall\n' "$lang" "$(mib "$end_kib")" "$end_s"
printf '  %s\n' "$(tail -1 "$dir/end")"
bench/picture_memory_summary.sh "$dir/end.err"
