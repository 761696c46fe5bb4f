#!/usr/bin/env bash
# Peak memory (maximum resident set) of a whole autoplay of the demo drawn in
# a window (`autoplay --window --fast`: the renderer draws every frame, as
# fast as the window presents them), beside the same play headless; checks
# that both tell the same transcript, and prints what the pictures of a few
# screens cost (`--picture-memory`, at each screen's fullest frame).
#   bench/window_memory.sh [UNTIL] [LANG]   (default end _usa; UNTIL as autoplay's --until)
#   xvfb-run -a -s "-screen 0 1920x1080x24" bench/window_memory.sh   (a window without a display)
# STORYHUNT_BIN=path measures another build (it is then not built here).
set -euo pipefail
cd "$(dirname "$0")/.."
until=${1:-end}
lang=${2:-_usa}
[ -x /usr/bin/time ] || { echo "window_memory: /usr/bin/time missing (the Debian package time)" >&2; exit 1; }
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || { echo "window_memory: no display (run it under xvfb-run)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bin=${STORYHUNT_BIN:-build/default/src/app/storyhunt}
if [ -z "${STORYHUNT_BIN:-}" ]; then
  scripts/build default >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; exit 1; }
fi

# Runs one autoplay under GNU time; prints "<peak KiB> <wall seconds>".
measure() {
  local name=$1 code=0
  shift
  /usr/bin/time -f '%M %e' -o "$dir/time" "$bin" autoplay --until "$until" --lang "$lang" --picture-memory \
    --transcript "$dir/$name.jsonl" "$@" >"$dir/$name" 2>"$dir/$name.err" || code=$?
  if [ "$code" != 0 ]; then
    echo "window_memory: storyhunt autoplay $* exited $code:" >&2
    tail -5 "$dir/$name.err" >&2
    exit 1
  fi
  tail -1 "$dir/time"
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

read -r window_kib window_s < <(measure window --window --fast)
read -r headless_kib headless_s < <(measure headless)
printf 'autoplay --until %s (%s) in a window: peak %s MiB, %s s wall\n' "$until" "$lang" "$(mib "$window_kib")" "$window_s"
printf '  %s\n' "$(tail -1 "$dir/window")"
bench/picture_memory_summary.sh "$dir/window.err"
printf 'the same headless:                  peak %s MiB, %s s wall\n' "$(mib "$headless_kib")" "$headless_s"
if cmp -s "$dir/window.jsonl" "$dir/headless.jsonl"; then
  echo "transcripts: the same ($(wc -l <"$dir/window.jsonl") events)"
else
  echo "transcripts differ:"
  diff "$dir/headless.jsonl" "$dir/window.jsonl" | head -10
  exit 1
fi
