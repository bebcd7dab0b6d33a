#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the same documents with two builds and compares the pictures byte for byte: a change
# meant only to make drawing faster must not change a pixel.
#
#     scripts/compare-pixels.sh REFERENCE_BUILD BUILD [WORK_DIR]
#
# Each build needs tools/markup-render/markup-render and demo/ombrex-demo. The documents are
# the markup fuzz corpus, the sample texts, the feature documents in scripts/pixel-docs and the
# peer benchmark's documents (when that folder is beside the project), each at several widths
# and with the options that take other paths (hover, disabled, a background, another
# resolution, UTF-8); and the demo's screenshots.
# Prints the pictures that differ and exits 1 when any does.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 REFERENCE_BUILD BUILD [WORK_DIR]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
ref=$1 new=$2
work=${3:-$(mktemp -d "${TMPDIR:-/tmp}/ombrex-pixels.XXXXXX")}
for b in "$ref" "$new"; do
  for t in tools/markup-render/markup-render demo/ombrex-demo; do
    [[ -x "$b/$t" ]] || { echo "compare-pixels: $b/$t is not built" >&2; exit 2; }
  done
done
export FONTCONFIG_FILE="$root/tests/fonts.conf" OMBREX_BACKEND=headless
mkdir -p "$work/ref" "$work/new"

docs=("$root"/fuzz/corpus/markup/* "$root"/docs/samples/*.txt "$root"/scripts/pixel-docs/*.txt)
peer_docs=$(cd "$root/.." && pwd)/shared/peer-bench/documents
if [[ -d "$peer_docs" ]]; then docs+=("$peer_docs"/*.ombrex); fi

variants=(
  "w0:--width 0" "w1:--width 1" "w90:--width 90" "w250:--width 250" "w400:--width 400"
  "hover:--width 300 --hover 0" "off:--width 300 --disabled" "bg:--width 300 --bg #336699"
  "dpi:--width 300 --dpi 144" "utf8:--width 300 --utf8"
  "sheet:--width 300 --style .up=text-transform:uppercase --style .cap=text-transform:capitalize --style .low=text-transform:lowercase;color:red --style a:hover=color:red;font-weight:bold --hover 1"
)

jobs=()
for doc in "${docs[@]}"; do
  [[ -f "$doc" ]] || continue
  base=$(basename "$doc")
  for v in "${variants[@]}"; do
    jobs+=("$doc|${base}.${v%%:*}|${v#*:}")
  done
done

render() {  # build, out dir, job
  local doc=${3%%|*} rest=${3#*|}
  local name=${rest%%|*} opts=${rest#*|}
  # shellcheck disable=SC2086
  timeout 60 "$1/tools/markup-render/markup-render" -f "$doc" $opts -o "$2/$name.png" \
    >/dev/null 2>&1 || echo "exit $?" >"$2/$name.err"
}
export -f render

for side in ref new; do
  build=$ref out=$work/ref
  [[ $side == new ]] && build=$new out=$work/new
  printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'render "$0" "$1" "$2"' \
    "$build" "$out" {}
  for type in 0 1 2 3 4 5 6; do
    timeout 60 "$build/demo/ombrex-demo" --screenshot "$out/demo-$type.png" --type "$type" \
      >/dev/null 2>&1 || echo "exit $?" >"$out/demo-$type.err"
  done
done

differ=0 total=0
for f in "$work"/ref/*; do
  total=$((total + 1))
  g=$work/new/$(basename "$f")
  if ! cmp -s "$f" "$g"; then
    echo "differs: $(basename "$f")"
    differ=$((differ + 1))
  fi
done
for g in "$work"/new/*; do
  [[ -e "$work/ref/$(basename "$g")" ]] || { echo "only in $new: $(basename "$g")"; differ=$((differ + 1)); }
done
echo "compare-pixels: $total pictures, $differ differ ($work)"
[[ $differ -eq 0 ]]
