#!/usr/bin/env bash
# Saving on a full disk and on a file system turned read-only during play.
# Needs root (it mounts a small tmpfs). Plays the demo with autoplay on the
# tmpfs twice: once with the disk filled up after the store was made, once
# with the file system remounted read-only while the game runs. After each,
# checks that the store is whole and holds what was saved before, that the
# failure was logged once, and that a later run with room saves again.
#   bench/save_failure.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/default}
game="$build/src/app/storyhunt"
[[ -x $game ]] || { echo "no $game; build first" >&2; exit 2; }
[[ $(id -u) == 0 ]] || { echo "run as root (mounts a tmpfs)" >&2; exit 2; }
mnt=$(mktemp -d)
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; umount "$mnt" 2>/dev/null || true; rm -rf "$mnt" "$work"' EXIT
store="$mnt/data/progress.sqlite"

check_store() {
  echo "  integrity: $(sqlite3 -readonly "$store" 'PRAGMA integrity_check')"
  echo "  keys saved: $(sqlite3 -readonly "$store" 'SELECT count(*) FROM prefs')"
}
errors_in() { grep -c "^\[error\] preference store" "$1" || true; }

echo "== full disk"
mount -t tmpfs -o size=200k tmpfs "$mnt"
# A first chapter with room: the store exists and holds progress.
"$game" autoplay --data "$mnt/data" --until chapter --max-seconds 120 >/dev/null 2>"$work/first.log" || true
check_store
before=$(sqlite3 -readonly "$store" 'SELECT count(*) FROM prefs')
# Fill what is left, then play on.
dd if=/dev/zero of="$mnt/filler" bs=1k count=400 2>/dev/null || true
echo "  free after filling: $(df --output=avail -k "$mnt" | tail -1) KiB"
status=0
"$game" autoplay --data "$mnt/data" --until end --max-seconds 600 >"$work/full.out" 2>"$work/full.log" || status=$?
echo "  autoplay exit $status; store errors logged: $(errors_in "$work/full.log"); notices: $(grep -c 'cannot be saved' "$work/full.out" || true)"
grep -m3 "preference store\|cannot be saved" "$work/full.log" "$work/full.out" | sed 's/^/    /' || true
check_store
after=$(sqlite3 -readonly "$store" 'SELECT count(*) FROM prefs')
echo "  keys before $before, after $after"
rm -f "$mnt/filler"
status=0
"$game" autoplay --data "$mnt/data" --until end --max-seconds 600 >/dev/null 2>"$work/freed.log" || status=$?
echo "  with room again: exit $status, store errors logged: $(errors_in "$work/freed.log")"
check_store
umount "$mnt"

echo "== read-only file system during play"
mount -t tmpfs -o size=8m tmpfs "$mnt"
"$game" autoplay --data "$mnt/data" --until chapter --max-seconds 120 >/dev/null 2>/dev/null || true
before=$(sqlite3 -readonly "$store" 'SELECT count(*) FROM prefs')
"$game" autoplay --data "$mnt/data" --until end --max-seconds 3000 >"$work/ro.out" 2>"$work/ro.log" &
pid=$!
sleep 1
# Linux refuses to remount a file system read-only while a file on it is open
# for writing, which the store always is during play.
if ! mount -o remount,ro "$mnt" 2>"$work/remount.err"; then
  echo "  remount refused while the game runs: $(head -1 "$work/remount.err")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  check_store
  exit 0
fi
status=0
wait "$pid" || status=$?
echo "  autoplay exit $status; store errors logged: $(errors_in "$work/ro.log"); notices: $(grep -c 'cannot be saved' "$work/ro.out" || true)"
grep -m3 "preference store\|cannot be saved" "$work/ro.log" "$work/ro.out" | sed 's/^/    /' || true
mount -o remount,rw "$mnt"
check_store
echo "  keys before $before, after $(sqlite3 -readonly "$store" 'SELECT count(*) FROM prefs')"
status=0
"$game" autoplay --data "$mnt/data" --until end --max-seconds 600 >/dev/null 2>"$work/rw.log" || status=$?
echo "  writable again: exit $status, store errors logged: $(errors_in "$work/rw.log")"
check_store
