#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the most complete program the build has: the demo in a real window when there is a
# display (a headless screenshot otherwise), else a sample label rendered by markup-render,
# else the drawing layer's specimen.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/out"
mkdir -p "$out"

demo="$build/demo/ombrex-demo"
render="$build/tools/markup-render/markup-render"
specimen="$build/tools/gdi-specimen/gdi-specimen"

if [[ -x "$demo" ]]; then
  if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    # The demo refuses a display it cannot reach (status 1, with its reason on stderr).
    status=0
    env OMBREX_BACKEND=sdl "$demo" || status=$?
    [[ $status -eq 1 ]] || exit "$status"
    echo "demo: the display cannot be used; writing a headless screenshot instead"
  else
    echo "demo: no display; writing a headless screenshot instead"
  fi
  "$demo" --screenshot "$out/demo.png"
  echo "demo: screenshot written to $out/demo.png"
elif [[ -x "$render" ]]; then
  "$render" -f "$root/docs/samples/welcome.txt" --width 420 -o "$out/welcome.png"
  echo "demo: the demo program is not built yet; rendered a sample label to $out/welcome.png"
elif [[ -x "$specimen" ]]; then
  "$specimen" "$out/gdi-specimen.png"
  echo "demo: wrote the drawing layer's specimen to $out/gdi-specimen.png"
else
  echo "demo: nothing to run yet" >&2
  exit 1
fi
