#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a bounded time from its seed corpus.
# Usage: scripts/run-fuzz.sh [seconds per target]
set -euo pipefail
seconds=${1:-${OMBREX_FUZZ_SECONDS:-20}}
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang++ >/dev/null 2>&1; then
  echo "run-fuzz: clang++ not found; skipping the fuzz targets"
  exit 0
fi
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOMBREX_FUZZ=ON -DOMBREX_SANITIZE=ON -DOMBREX_TESTS=OFF -DOMBREX_BENCH=OFF >/dev/null
cmake --build "$build" --target all
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
failed=0
# The fuzz targets draw text with the same pinned fonts as the tests.
export FONTCONFIG_FILE="$root/tests/fonts.conf"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
for t in "${targets[@]}"; do
  [[ -x "$t" && -f "$t" ]] || continue
  name=$(basename "$t")
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  seeds=()
  [[ -d "$corpus" ]] && seeds=("$corpus")
  echo "run-fuzz: $name for ${seconds}s"
  if ! (cd "$work" && "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$work" "${seeds[@]}" >"$work/log" 2>&1); then
    echo "run-fuzz: $name FAILED"; tail -n 60 "$work/log"; failed=1
  fi
  rm -rf "$work"
done
echo "run-fuzz: ${#targets[@]} targets run"
exit $failed
