#!/usr/bin/env bash
# The monkey soak of a sanitized build: SEEDS runs of `storyhunt autoplay
# --monkey` side by side, FRAMES frames each, with AddressSanitizer,
# UndefinedBehaviorSanitizer (stopping at the first report) and the leak
# check. Prints each run's summary and a line per fault; exits 1 on any.
#   bench/monkey_soak.sh [FRAMES] [SEEDS] [FIRST_SEED]   (100000 10 1)
# Build first: scripts/build sanitize. MONKEY_BIN=path picks another binary.
set -uo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
seeds=${2:-10}
first=${3:-1}
bin=${MONKEY_BIN:-build/sanitize/src/app/storyhunt}
[ -x "$bin" ] || { echo "monkey_soak: no $bin (scripts/build sanitize)" >&2; exit 2; }
out=$(mktemp -d "${TMPDIR:-/tmp}/monkey_soak.XXXXXX")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
for ((s = first; s < first + seeds; s++)); do
  ("$bin" --seed "$s" autoplay --monkey --frames "$frames" >"$out/$s.out" 2>"$out/$s.err"; echo $? >"$out/$s.rc") &
done
wait
faults=0
for ((s = first; s < first + seeds; s++)); do
  rc=$(cat "$out/$s.rc")
  echo "== seed $s: exit $rc"
  grep '^monkey:' "$out/$s.out"
  if [ "$rc" != 0 ] || grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer' "$out/$s.err"; then
    faults=$((faults + 1))
    echo "FAULT seed $s:"
    grep -E 'runtime error:|ERROR: (Address|Leak)Sanitizer|SUMMARY:|the monkey soak failed|stalled' "$out/$s.err" | head -5
  fi
done
echo "monkey_soak: $seeds runs x $frames frames in $(( $(date +%s) - start )) s, $faults with a fault (logs in $out)"
[ "$faults" = 0 ]
