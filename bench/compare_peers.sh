#!/usr/bin/env bash
# Times `storyhunt dump --walk` of one large generated story beside
# `xmllint --noout` on the same files and beside two public story engines
# (ink's JavaScript runtime, inkjs, and the Yarn runner yarn-bound, both
# under node) loading and walking the same story, and prints the ratios.
# Every figure is a whole process, start-up included: the median wall time
# of RUNS runs after one warm-up run, the commands taking turns.
#   bench/compare_peers.sh [RUNS]        (default 11)
# STORYHUNT_BIN=path times another build, STORYHUNT_BEFORE=path one more
# beside it (an older build, say); STORY_SIZE="C S I" another size
# (default 50 chapters x 10 scenes x 20 items); PEERS_KEEP=DIR keeps the files.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
read -r chapters scenes items <<<"${STORY_SIZE:-50 10 20}"
peers=bench/peers

missing() { echo "compare_peers: $1 missing; $2" >&2; exit 1; }
command -v python3 >/dev/null || missing python3 "install it with: apt-get install python3"
command -v xmllint >/dev/null || missing xmllint "install it with: apt-get install libxml2-utils"
command -v node >/dev/null || missing node "install it with: apt-get install nodejs"
for module in inkjs yarn-bound; do
  [ -d "$peers/node_modules/$module" ] ||
    missing "the node package $module" "install the pinned peers with: npm ci --prefix $peers (npm: apt-get install npm)"
done

if [ -n "${PEERS_KEEP:-}" ]; then
  dir=$PEERS_KEEP
  rm -rf "$dir" && mkdir -p "$dir"
else
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
if [ -n "${STORYHUNT_BIN:-}" ]; then
  bin=$STORYHUNT_BIN
else
  scripts/build default >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; exit 1; }
  bin=build/default/src/app/storyhunt
fi

python3 "$peers/generate_story.py" "$dir" "$chapters" "$scenes" "$items"
ours=(dump --content "$dir/ours" --walk --max-steps 10000000)
mapfile -t files < <(find "$dir/ours" -name '*.xml' | sort)
# ink stories are compiled ahead and shipped as JSON; the runtime loads that.
compile_start=$(date +%s%N)
node "$peers/walk_ink.js" --compile "$dir/story.ink" "$dir/story.json"
compile_ms=$(( ($(date +%s%N) - compile_start) / 1000000 ))

# Each walk must reach the end of the story; the step counts show they walk alike.
"$bin" "${ours[@]}" >"$dir/ours.walk" || { echo "compare_peers: our walk failed" >&2; tail -3 "$dir/ours.walk" >&2; exit 1; }
node "$peers/walk_ink.js" "$dir/story.json" >"$dir/ink.walk"
node "$peers/walk_yarn.js" "$dir/story.yarn" scene_1 >"$dir/yarn.walk"
xmllint --noout "${files[@]}"

# The commands timed, by name. Their runs take turns, so a change in the
# machine's load falls on all of them alike.
declare -A command=(
  [ours]="$(printf '%q ' "$bin" "${ours[@]}")"
  [lint]="$(printf '%q ' xmllint --noout "${files[@]}")"
  [ink]="$(printf '%q ' node "$peers/walk_ink.js" "$dir/story.json")"
  [yarn]="$(printf '%q ' node "$peers/walk_yarn.js" "$dir/story.yarn" scene_1)"
  [node]="node -e 0"
)
names=(ours lint ink yarn node)
if [ -n "${STORYHUNT_BEFORE:-}" ]; then
  command[before]="$(printf '%q ' "$STORYHUNT_BEFORE" "${ours[@]}")"
  names+=(before)
fi
declare -A times=()
for name in "${!command[@]}"; do eval "${command[$name]}" >/dev/null 2>&1; done  # warm-up
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do
    start=$(date +%s%N)
    eval "${command[$name]}" >/dev/null 2>&1
    times[$name]+="$(( ($(date +%s%N) - start) / 1000 )) "
  done
done
# Median and lowest wall time in ms of a command's runs.
stats() {
  printf '%s\n' ${times[$1]} | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f %.1f\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000 }'
}
read -r ours_ms ours_min < <(stats ours)
read -r lint_ms lint_min < <(stats lint)
read -r ink_ms ink_min < <(stats ink)
read -r yarn_ms yarn_min < <(stats yarn)
read -r node_ms node_min < <(stats node)

bytes=$(cat "${files[@]}" | wc -c)
steps() { grep -c -v '^stop:' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "story: $chapters chapters x $scenes scenes x $items items; ${#files[@]} files, $((bytes / 1024)) KiB of XML;" \
  "ink compiled ahead in $compile_ms ms ($(($(wc -c <"$dir/story.json") / 1024)) KiB JSON)"
printf "%-40s %10s %10s %8s %12s\n" "whole process, $runs runs" "median ms" "lowest ms" "steps" "ratio to ours"
printf "%-40s %10s %10s %8s %12s\n" "storyhunt dump --walk" "$ours_ms" "$ours_min" "$(steps "$dir/ours.walk")" "1.00"
printf "%-40s %10s %10s %8s %12s\n" "xmllint --noout (same files)" "$lint_ms" "$lint_min" "-" "$(ratio "$lint_ms" "$ours_ms")"
printf "%-40s %10s %10s %8s %12s\n" "inkjs $(node -p "require('./$peers/node_modules/inkjs/package.json').version"): load JSON + walk" \
  "$ink_ms" "$ink_min" "$(steps "$dir/ink.walk")" "$(ratio "$ink_ms" "$ours_ms")"
printf "%-40s %10s %10s %8s %12s\n" "yarn-bound $(node -p "require('./$peers/node_modules/yarn-bound/package.json').version"): load + walk" \
  "$yarn_ms" "$yarn_min" "$(steps "$dir/yarn.walk")" "$(ratio "$yarn_ms" "$ours_ms")"
if [ -n "${STORYHUNT_BEFORE:-}" ]; then
  read -r before_ms before_min < <(stats before)
  printf "%-40s %10s %10s %8s %12s\n" "$STORYHUNT_BEFORE dump --walk" "$before_ms" "$before_min" "-" \
    "$(ratio "$before_ms" "$ours_ms")"
fi
printf "%-40s %10s %10s %8s %12s\n" "node -e 0 (the peers' start-up)" "$node_ms" "$node_min" "-" "$(ratio "$node_ms" "$ours_ms")"
echo "ours / xmllint: $(ratio "$ours_ms" "$lint_ms") (lowest: $(ratio "$ours_min" "$lint_min"); goal: at most 1.00)"
