#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark executable of a build folder.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for b in "$build"/bench/*/bench_*; do
  [[ -x "$b" && -f "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 "${@:2}"
done
