#!/usr/bin/env bash
# Launch to the first drawn frame of the main menu, headless and (when there
# is a display) in a window, beside the time the story book takes to read.
# Each run starts the program anew on a store that has seen the first start.
#   bench/first_frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
bin=build/default/src/app/storyhunt
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --data "$data" play --headless --frames 1 >/dev/null 2>&1  # the first start, once

# The log line: "First frame of MainMenu drawn 84.1 ms after launch (reading the story book took 1.8 ms)".
measure() {
  local mode=$1
  shift
  local frames=() books=()
  for _ in $(seq "$runs"); do
    line=$("$bin" --data "$data" play "$@" --frames 1 2>&1 | grep "First frame of" || true)
    [ -n "$line" ] || { echo "$mode: no first frame logged" >&2; return 1; }
    frames+=("$(sed -E 's/.* drawn ([0-9.]+) ms.*/\1/' <<<"$line")")
    books+=("$(sed -E 's/.*took ([0-9.]+) ms.*/\1/' <<<"$line")")
  done
  median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  printf '%-9s first frame of the main menu %7.1f ms (median of %d); the story book read in %5.1f ms\n' \
    "$mode" "$(median "${frames[@]}")" "$runs" "$(median "${books[@]}")"
}

measure headless --headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then measure window; else echo "window    (no display)"; fi
