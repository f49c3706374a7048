#!/usr/bin/env bash
# Every wrong value on the command line: exit status 2 and one line naming the option, before
# anything opens (no display is set, so a window would fail with status 1; the data folder is
# never created). bad_command_lines.sh CITYBUS
set -uo pipefail
bin=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/citybus-bad.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
printf 'wait 1\ndrive 0 nan 0\n' > "$work/nan.txt"
head -c $((10 << 20)) /dev/zero | tr '\0' '\n' > "$work/big.txt"
printf 'fly\033[2J\n' > "$work/escape.txt"
failures=0
check() {  # check OPTION-IN-THE-MESSAGE ARGS...
  local named=$1
  shift
  rm -rf "$work/data"
  local err status
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$work/data" "$@" 2>&1 >/dev/null)
  status=$?
  local lines
  lines=$(printf '%s\n' "$err" | wc -l)
  if [[ $status -ne 2 || $lines -ne 1 || $err != "citybus: $named"* || -e $work/data || $err == *$'\033'* ]]; then
    echo "FAIL ($*): status $status, $lines line(s): $err"
    failures=$((failures + 1))
  else
    echo "ok   ($*): $err"
  fi
}
check "--seconds takes" --seconds nan
check "--scene takes" --scene NoSuchScene
for n in 0 21 -3; do check "--level takes" --level $n; done
for n in 0 7 -1; do check "--bus takes" --bus $n; done
check "--setting takes a known KEY" --setting NoSuchKey=1
check "--setting NetTimeoutSeconds takes" --setting NetTimeoutSeconds=inf
check "--setting AdsStatus takes" --setting AdsStatus=maybe
for v in 90,0,90 90,0,-1,40 700,0,700,0 a,b,c,d; do check "--safe-area takes" --safe-area $v; done
check "--screenshot takes" --screenshot "$work/no/such/shot.png"
check "--screenshot needs a window" --headless --screenshot "$work/shot.png"
check "--script takes a script file, not the folder" --script "$work/scripts"
check "--script $work/nan.txt: line 2: drive values" --script "$work/nan.txt"
check "--script $work/big.txt: larger than" --script "$work/big.txt"
check "--script $work/escape.txt: line 1: unknown command fly\\x1b" --script "$work/escape.txt"
# The data folder's own value: checked without the --data-dir of check().
for dir in "" "file:saved?mode=memory"; do
  err=$(env -u DISPLAY "$bin" --data-dir "$dir" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 || $err != "citybus: --data-dir takes a folder path"* ]]; then
    echo "FAIL (--data-dir '$dir'): status $status: $err"
    failures=$((failures + 1))
  else
    echo "ok   (--data-dir '$dir'): $err"
  fi
done
exit $((failures > 0))
