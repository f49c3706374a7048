#!/usr/bin/env bash
# The bot plays every level with every bus, headless, and prints one line per run:
#   scripts/bot-table.sh BUILD_DIR [JOBS] [EXTRA ARGS...]   (e.g. --setting Traffic=off)
# Each line: level, bus, outcome, seconds left on the level clock, wall seconds. Run (level, bus)
# has the seed SEED_BASE + 10 x level + bus (SEED_BASE from the environment, default 0).
set -uo pipefail
build=${1:-build}
jobs=${2:-4}
shift 2 2>/dev/null || shift $#
extra=("$@")
bin=$(realpath "$build/app/citybus")
script=$(realpath "$(dirname "$0")/../tests/e2e/scripts/one_level.txt")
run() {
    local level=$1 bus=$2
    local data
    data=$(mktemp -d "${TMPDIR:-/tmp}/citybus-table.XXXXXX")
    local start=$SECONDS
    "$bin" --headless --data-dir "$data" --seed "$((${SEED_BASE:-0} + level * 10 + bus))" --level "$level" --bus "$bus" --autoplay \
        --script "$script" "${extra[@]}" >/dev/null 2>&1
    local outcome left
    outcome=$(sqlite3 "$data/saved.db" "select text_value from saved where key='GameOver'" 2>/dev/null)
    left=$(sqlite3 "$data/saved.db" "select int_value from saved where key='Time'" 2>/dev/null)
    echo "$level $bus ${outcome:-none} ${left:-?} $((SECONDS - start))"
    rm -rf "$data"
}
export -f run
export bin script
export extra_args="${extra[*]}"
for level in $(seq 1 20); do for bus in $(seq 1 6); do echo "$level $bus"; done; done |
    xargs -P "$jobs" -n 2 bash -c 'extra=($extra_args); run "$0" "$1"' | sort -n -k1,1 -k2,2
