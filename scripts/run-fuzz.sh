#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (default 60 s).
# Usage: scripts/run-fuzz.sh [SECONDS] [BUILD_DIR]. Fails on the first crash or sanitizer report;
# the input that caused it is left in BUILD_DIR/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
BUILD="${2:-build-fuzz}"
CXX_CLANG="$(command -v clang++ || command -v clang++-14)"

cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$CXX_CLANG" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${JOBS:-8}"

mkdir -p "$BUILD/artifacts"
for target in descriptor_reader; do
  work="$BUILD/corpus/$target"  # libFuzzer adds what it finds here, never to the committed seeds
  log="$BUILD/fuzz_$target.log"
  mkdir -p "$work"
  echo "fuzz: $target for ${SECONDS_PER_TARGET}s (output in $log)"
  if ! "$BUILD/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; the input that caused it is in $BUILD/artifacts/"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "$log" | sed "s/^/fuzz: $target: /"
done
echo "fuzz: no crash"
