#!/usr/bin/env bash
# Compiles one translation: compile-po.sh IN.po OUT.mo. Refuses (non-zero) a file with a syntax
# error, a duplicate entry, a bad header or a translation whose %d placeholders differ.
set -euo pipefail
in="$1"
out="$2"
mkdir -p "$(dirname "$out")"
exec msgfmt --check --output-file="$out" "$in"
