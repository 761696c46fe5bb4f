#!/usr/bin/env bash
# Sums up the lines of `storyhunt autoplay --picture-memory` (its stderr, in
# FILE): the first visit of the main menu, of scene_1 and of a level, and the
# screen whose frame held the most resident memory.
#   bench/picture_memory_summary.sh FILE
set -euo pipefail
file=${1:?usage: picture_memory_summary.sh FILE}
grep '^memory on ' "$file" >"$file.memory" || { echo "  (no --picture-memory lines)"; exit 0; }
for screen in MainMenu scene_1 Level; do
  grep -m1 "^memory on $screen " "$file.memory" | sed 's/^/  /' || true
done
# "memory on NAME (N frames, at its most): resident R MiB; ..."
awk '$10 + 0 > most { most = $10 + 0; line = $0 } END { print "  most: " line }' "$file.memory"
