#!/usr/bin/env bash
# Runs citybus headless on a fresh data folder: run.sh CITYBUS [ARGS...]
set -euo pipefail
bin=$1
shift
data=$(mktemp -d "${TMPDIR:-/tmp}/citybus-e2e.XXXXXX")
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" "$@"
