#!/usr/bin/env bash
# Kills `storyhunt autoplay --until end` with SIGKILL at random moments and
# checks what the next start finds in the data folder.
#   bench/kill_test.sh [KILLS] [SEED]
# KILLS defaults to 1000, SEED to 1. Settings:
#   KILL_MINUTES=M   stop after M minutes of wall time
#   KILL_MAX_MS=MS   the latest kill after a start (4000)
#   KILL_KEEP=DIR    work in DIR and keep it; the store of each faulty kill
#                    is copied to its faults/ folder
#   STORYHUNT_BIN    another build of the game
#
# Each run continues on the same data folder, so the story moves on from
# kill to kill; a lap ends when a run gets to the end by itself, and the
# next lap starts from a fresh folder. After each kill:
#   - the store passes SQLite's integrity check;
#   - the saved cursor is a place in the book (chapter, scene, item, answer
#     and line, as the dump of the book and of each scene gives them);
#   - stars ("FinishedHidden_*"), finished chapters ("Finished_*") and the
#     hidden scenes played never go back;
#   - "Coins" is the balance before the run or one the run printed (or the
#     one step the kill kept from being printed);
#   - the next start opens the store (`play --headless --frames 5`).
set -uo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
seed=${2:-1}
minutes=${KILL_MINUTES:-0}
bin=${STORYHUNT_BIN:-build/default/src/app/storyhunt}
content=content
[ -x "$bin" ] || { echo "kill_test: build first (scripts/build default)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill_test: sqlite3 is missing (scripts/deps)" >&2; exit 2; }

work=${KILL_KEEP:-$(mktemp -d)}
mkdir -p "$work/faults"
[ -n "${KILL_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

# ---- the book: every place a cursor may name
book=$work/book.txt
{
  "$bin" --content "$content" dump | awk '
    /^chapter / { c++; name[c - 1] = $2; s = 0 }
    /^  scene / { print "scene", c - 1, s++, $2, name[c - 1] }
    /^hidden scene / { id = $3; sub(/:$/, "", id); print "hidden", id, $6 }
    END { print "chapters", c }'
} >"$book.tmp" || { echo "kill_test: dump of the book failed" >&2; exit 2; }
while read -r kind c s scene chapter; do
  echo "$kind $c $s $scene $chapter"
  [ "$kind" = scene ] || continue
  "$bin" --content "$content" dump --scene "$chapter/$scene" | awk -v scene="$scene" '
    function flush() { if (item != "") print "item", scene, item, lines, answers, type }
    /^item / { flush(); item = $2; type = $3; lines = 0; answers = 0; resp = "" }
    /^  line / { lines++ }
    /^  answer / { answers++; r = $5; sub(/:$/, "", r); print "answer", scene, item, $2, r }
    /^  response / { resp = $2; print "response", scene, item, resp, 0 }
    /^    line / { rl[item, resp]++ }
    END {
      flush()
      for (k in rl) { split(k, p, SUBSEP); print "rlines", scene, p[1], p[2], rl[k] }
    }'
done <"$book.tmp" >"$book"

# The cursor's faults against the book, one a line (none for a good cursor).
check_cursor() {
  awk -v c="$1" -v s="$2" -v i="$3" -v a="$4" -v l="$5" -v name="$6" '
    $1 == "chapters" { chapters = $2 }
    $1 == "scene" { sc[$2, $3] = $4; nsc[$2]++ }
    $1 == "item" { items[$2]++; lines[$2, $3] = $4; answers[$2, $3] = $5 }
    $1 == "answer" { resp[$2, $3, $4] = $5 }
    $1 == "rlines" { rlines[$2, $3, $4] = $5 }
    END {
      if (c == chapters && s == 0) exit
      if (c < 0 || c >= chapters || s < 0 || s >= nsc[c]) { print "cursor in no scene: chapter " c " scene " s; exit }
      scene = sc[c, s]
      if (name != "" && name != scene) print "cursor scene " scene " but its saved name " name
      if (items[scene] == 0) exit
      if (i < 0 || i >= items[scene]) { print "item " i " outside " scene " (" items[scene] " items)"; exit }
      if (a < -1 || a >= answers[scene, i]) { print "answer " a " outside item " i " of " scene; exit }
      if (a >= 0) count = rlines[scene, i, resp[scene, i, a]] + 0
      else if (answers[scene, i] > 0) count = -1
      else count = lines[scene, i]
      if (l < 0 || (count >= 0 && lines[scene, i] + answers[scene, i] > 0 && l > count))
        print "line " l " outside item " i " of " scene
    }' "$book"
}

pref() { sqlite3 "$1" "SELECT value FROM prefs WHERE key = '$2'"; }

# ---- the loop
RANDOM=$seed
start=$(date +%s)
# A kill comes 0 to KILL_MAX_MS ms after a start; the runs continue the
# story, so short runs still cover all of it, and more of them fit. A level
# is saved only at its end, so when three kills in a row left the saved
# progress as it was, the window doubles (up to 64 s) until a run gets
# further; otherwise a slow level would be killed from its start for ever.
base_ms=${KILL_MAX_MS:-4000}
max_ms=$base_ms
stuck=0 last_progress=""

data=$work/data
out=$work/run.txt
lap=1 done_kills=0 faults=0 runs=0 laps_ended=0 coins_lost=0 stars_lost=0 cut_off=0
declare -A prev screens
prev_coins=""
new_lap() { rm -rf "$data"; prev=(); prev_coins=""; max_ms=${base_ms:-4000} stuck=0 last_progress=""; }
new_lap

fault() {
  faults=$((faults + 1))
  echo "FAULT kill $done_kills (lap $lap): $*"
  cp -r "$data" "$work/faults/kill_$done_kills" 2>/dev/null
}

while [ "$done_kills" -lt "$kills" ]; do
  if [ "$minutes" != 0 ] && [ $(($(date +%s) - start)) -ge $((minutes * 60)) ]; then break; fi
  runs=$((runs + 1))
  delay_ms=$(((RANDOM * 32768 + RANDOM) % (max_ms + 1)))
  stdbuf -oL "$bin" --content "$content" --data "$data" --seed $((seed + runs)) autoplay --until end \
    >"$out" 2>"$work/err.txt" &
  pid=$!
  sleep "$((delay_ms / 1000)).$(printf %03d $((delay_ms % 1000)))"
  if kill -9 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null
    status=killed
  else
    wait "$pid"
    status=$?
  fi
  if [ "$status" != killed ]; then
    # The run ended by itself before the kill: the end of a lap, or a failure of the play.
    laps_ended=$((laps_ended + 1))
    if [ "$status" != 0 ]; then
      echo "lap $lap: the run stopped by itself (exit $status): $(grep -v 'bez parametara' "$work/err.txt" | tail -1)"
    fi
    lap=$((lap + 1))
    new_lap
    continue
  fi
  done_kills=$((done_kills + 1))
  screen=$(awk 'NF >= 2 { s = $2 } END { print s }' "$out")
  screens[${screen:-none}]=$((${screens[${screen:-none}]:-0} + 1))
  db=$data/progress.sqlite
  [ -f "$db" ] || continue  # killed before the first save

  check=$(sqlite3 "$db" 'PRAGMA integrity_check' 2>&1)
  if [ "$check" != ok ]; then fault "integrity: $check"; new_lap; continue; fi

  # The cursor, as the next start would read it.
  if [ -n "$(pref "$db" currentScene)" ]; then
    bad=$(check_cursor "$(pref "$db" currentChapter)" "$(pref "$db" currentScene)" "$(pref "$db" currentStoryItem)" \
      "$(pref "$db" currentAnswer)" "$(pref "$db" currentLine)" "$(pref "$db" currentSceneName)")
    [ -z "$bad" ] || fault "$bad"
  fi

  # Stars, finished chapters and hidden scenes only grow.
  declare -A now=()
  while IFS='|' read -r key value; do now[$key]=$value; done \
    < <(sqlite3 "$db" "SELECT key, value FROM prefs WHERE key LIKE 'Finished%'")
  for key in "${!prev[@]}"; do
    if [ -z "${now[$key]+set}" ]; then
      fault "$key was saved as ${prev[$key]} and is gone"
    elif [[ $key == FinishedHidden_* ]] && [ "${now[$key]}" -lt "${prev[$key]}" ]; then
      fault "$key went back from ${prev[$key]} to ${now[$key]}"
    fi
  done
  # Stars the run printed at a level's end (the scene's stars) but did not keep.
  while read -r id stars; do
    scene=$(awk -v id="$id" '$1 == "hidden" && $2 == id { print $3 }' "$book")
    kept=${now[FinishedHidden_$scene]:-0}
    [ "$kept" -ge "$stars" ] || stars_lost=$((stars_lost + 1))
  done < <(sed -nE 's/.* level id="([^"]*)".*phase="end" stars="([0-9]+)".*/\1 \2/p' "$out")
  prev=()
  for key in "${!now[@]}"; do prev[$key]=${now[$key]}; done

  # Coins: the balance before the run, or one the run printed. The game
  # prints a balance just after saving it, so a kill between the two (the
  # commit's fsync) leaves one step unprinted: a level's end (1 or 2 coins a
  # find printed since the level's start), a hint (25 or 50) or a video (100).
  coins=$(pref "$db" Coins)
  if [ -n "$coins" ]; then
    printed=$(sed -nE 's/.* balance="([0-9-]+)".*/\1/p' "$out")
    last=$(tail -n1 <<<"$printed")
    if [ "$coins" != "$prev_coins" ] && [ "$coins" != 100 ] && ! grep -qx -- "$coins" <<<"$printed"; then
      before=${last:-${prev_coins:-100}}
      finds=$(awk '/ level .*phase="start"/ { n = 0 } / find / { n++ } END { print n + 0 }' "$out")
      mode=$(sed -nE 's/.* level .*mode="([0-9]+)".*phase="start".*/\1/p' "$out" | tail -n1)
      step=$((coins - before))
      # A level pays 1 or 2 coins a find (and 1 for its tutorial's find); the
      # mosaic pays 5, 7 or 9 and the memory game 5, 8 or 12 whatever was found.
      case $mode in
        8) level_step() { [[ " 5 7 9 " == *" $1 "* ]]; } ;;
        9) level_step() { [[ " 5 8 12 " == *" $1 "* ]]; } ;;
        *) level_step() { [ "$1" -gt 0 ] && [ "$1" -le $((2 * finds + 1)) ]; } ;;
      esac
      if [ "$step" = -25 ] || [ "$step" = -50 ] || [ "$step" = 100 ] || level_step "$step"; then
        cut_off=$((cut_off + 1))
      else
        fault "Coins $coins was never printed (before the run: ${prev_coins:-none}; printed: $(echo $printed))"
      fi
    elif [ -n "$last" ] && [ "$last" != "$coins" ]; then
      coins_lost=$((coins_lost + 1))
    fi
    prev_coins=$coins
  fi

  # Widen the kill window while the saved progress stands still.
  progress=$(sqlite3 "$db" "SELECT group_concat(key || '=' || value) FROM prefs WHERE key IN
    ('currentChapter', 'currentScene', 'currentStoryItem', 'currentLine') OR key LIKE 'Finished%'" 2>/dev/null)
  if [ "$progress" = "$last_progress" ]; then
    stuck=$((stuck + 1))
    if [ "$stuck" -ge 3 ] && [ "$max_ms" -lt 64000 ]; then max_ms=$((max_ms * 2)) stuck=0; fi
  else
    stuck=0 max_ms=$base_ms last_progress=$progress
  fi

  # The next start opens the store.
  if ! "$bin" --content "$content" --data "$data" play --headless --frames 5 >/dev/null 2>"$work/err.txt"; then
    fault "the next start failed: $(tail -1 "$work/err.txt")"
    new_lap
  fi
  if [ $((done_kills % 50)) = 0 ]; then
    echo "kill_test: $done_kills kills, $faults faults, lap $lap, $(($(date +%s) - start)) s"
  fi
done

echo "kill_test: $done_kills kills in $runs runs over $lap laps ($laps_ended ended by themselves) in $(($(date +%s) - start)) s"
printf 'kill_test: killed on:'
for s in $(printf '%s\n' "${!screens[@]}" | sort); do printf ' %s %d' "$s" "${screens[$s]}"; done
echo
echo "kill_test: values lost: $coins_lost kills left a coin balance behind the last one printed, $stars_lost a level's stars unsaved"
echo "kill_test: $cut_off kills fell between a balance saved and its line printed"
echo "kill_test: $faults faults"
[ "$faults" = 0 ]
