#!/usr/bin/env bash
# The data folder as the real game meets it: data_folder.sh CITYBUS CASE
#   second-instance  a second game on a folder in use says so and exits 1
#   not-a-folder     a data dir that is a file: a clear message, exit 1
#   full-disk        progress on a full disk is read, and the player is told it cannot be saved
set -uo pipefail
bin=$1
case_=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/citybus-folder.XXXXXX")
first=""
cleanup() {
    [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

case $case_ in
second-instance)
    "$bin" --headless --seconds 1000000 --data-dir "$work/data" >"$work/first.log" 2>&1 &
    first=$!
    for _ in $(seq 100); do
        [ "$(cat "$work/data/instance.lock" 2>/dev/null)" = "$first" ] && break
        sleep 0.1
    done
    [ "$(cat "$work/data/instance.lock" 2>/dev/null)" = "$first" ] || fail "the first game never took the folder"
    "$bin" --headless --frames 5 --data-dir "$work/data" >"$work/second.log" 2>&1
    status=$?
    cat "$work/second.log"
    [ $status -eq 1 ] || fail "the second game exited with $status"
    grep -q "The game is already running with the data folder $work/data (process $first)" "$work/second.log" ||
        fail "the second game did not say why"
    kill -0 "$first" || fail "the first game did not keep running"
    ;;
not-a-folder)
    echo "not a folder" >"$work/file"
    "$bin" --headless --frames 5 --data-dir "$work/file" >"$work/run.log" 2>&1
    status=$?
    cat "$work/run.log"
    [ $status -eq 1 ] || fail "exit status $status"
    grep -q "The data folder $work/file cannot be used: it is not a folder" "$work/run.log" || fail "no clear message"
    grep -q "moved" "$work/run.log" && fail "the log claims a move"
    [ "$(cat "$work/file")" = "not a folder" ] || fail "the file was changed"
    ;;
full-disk)
    unshare -Urm true 2>/dev/null || { echo "no user and mount namespaces here"; exit 77; }
    cat >"$work/check.txt" <<'SCRIPT'
expect log contains "Toast: Progress cannot be saved: the disk is full"
expect int TotalEarning == 5555
wait-until scene == "Vehicle Selection" 5
SCRIPT
    mkdir "$work/disk"
    unshare -Urm bash -c '
        disk=$1/disk
        mount -t tmpfs -o size=256k tmpfs "$disk" && mkdir "$disk/data" || { echo "FAIL: no private disk"; exit 1; }
        sqlite3 "$disk/data/saved.db" "PRAGMA journal_mode=WAL; CREATE TABLE saved(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT); INSERT INTO saved VALUES(\"TotalEarning\",5555,NULL);" >/dev/null
        dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
        "$2" --headless --offline --data-dir "$disk/data" --script "$1/check.txt" >"$1/run.log" 2>&1
        status=$?
        cat "$1/run.log"
        [ $status -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
        [ $(grep -c "Toast: Progress cannot be saved" "$1/run.log") -eq 1 ] || { echo "FAIL: not told once"; exit 1; }
        ls "$disk/data" | grep -q damaged && { echo "FAIL: the file was set aside"; exit 1; }
        exit 0
    ' sh "$work" "$bin" || exit 1
    ;;
*)
    fail "unknown case $case_"
    ;;
esac
echo "ok"
