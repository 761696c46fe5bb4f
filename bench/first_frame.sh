#!/usr/bin/env bash
# Launch to the first drawn frame of the main menu, headless and (when there
# is a display) in a window, beside the time the story book takes to read.
# Each run starts the program anew on a store that has seen the first start.
#   bench/first_frame.sh [RUNS]            (9 by default)
#   xvfb-run -a -s "-screen 0 1920x1080x24" bench/first_frame.sh   (a window without a display)
# STORYHUNT_BIN=path times another build of the program.
#
# Two launch times are given: from the program's exec (timed here, so the
# loading of its libraries counts) and from its main() (the program's own
# figure, in its log line "First frame of MainMenu drawn 84.1 ms after launch
# (reading the story book took 1.8 ms)").
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
bin=${STORYHUNT_BIN:-build/default/src/app/storyhunt}
[ -x "$bin" ] || { echo "first_frame: no program at $bin (build it first: scripts/build default)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --data "$data" play --headless --frames 1 >/dev/null 2>&1  # the first start, once

micros() { local t=${1/[.,]/}; echo $((10#$t)); }

# One run: "<µs from exec> <the log line>".
run_once() {
  local start
  start=$(micros "$EPOCHREALTIME")
  "$bin" --data "$data" play "$@" --frames 1 2>&1 | while IFS= read -r line; do
    if [[ $line == *"First frame of"* ]]; then echo "$(($(micros "$EPOCHREALTIME") - start)) $line"; fi
  done
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
lowest() { printf '%s\n' "$@" | sort -n | head -1; }

measure() {
  local mode=$1
  shift
  local execs=() mains=() books=()
  for _ in $(seq "$runs"); do
    out=$(run_once "$@")
    [ -n "$out" ] || { echo "$mode: no first frame logged" >&2; return 1; }
    execs+=("$(awk '{printf "%.1f", $1 / 1000}' <<<"$out")")
    mains+=("$(sed -E 's/.* drawn ([0-9.]+) ms.*/\1/' <<<"$out")")
    books+=("$(sed -E 's/.*took ([0-9.]+) ms.*/\1/' <<<"$out")")
  done
  printf '%-8s first frame of the main menu: %6.1f ms from exec (lowest %6.1f), %6.1f ms from main (lowest %6.1f);' \
    "$mode" "$(median "${execs[@]}")" "$(lowest "${execs[@]}")" "$(median "${mains[@]}")" "$(lowest "${mains[@]}")"
  printf ' the story book read in %4.1f ms (medians of %d runs)\n' "$(median "${books[@]}")" "$runs"
}

measure headless --headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then measure window; else echo "window   (no display; run under xvfb-run for one)"; fi
