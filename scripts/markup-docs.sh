#!/bin/sh
# SPDX-License-Identifier: MIT
# Redraws the pictures of docs/markup.md. Each snippet there is a fenced ```html block after a
# line "<!-- picture: NAME [markup-render options] -->"; its picture is docs/markup/NAME.png,
# drawn by markup-render from exactly the text shown (a newline in markup is a line break).
# Image snippets use the demo's resources (compiled here with rescomp) and its art files.
#
#     scripts/markup-docs.sh [BUILD_DIR]
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
render=$build/tools/markup-render/markup-render
rescomp=$build/tools/rescomp/rescomp
[ -x "$render" ] && [ -x "$rescomp" ] || {
  echo "markup-docs: build markup-render and rescomp first (cmake --build $build)" >&2
  exit 2
}
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-docs.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$rescomp" "$root/demo/demo.rc" -o "$work/demo.bundle"
# The fonts the tests pin, so that the pictures do not depend on this machine's extra fonts.
if [ -f "$root/tests/fonts.conf" ]; then export FONTCONFIG_FILE="$root/tests/fonts.conf"; fi
mkdir -p "$root/docs/markup"

# Splits the document into one markup file and one options file per picture.
awk -v dir="$work" '
  /^<!-- picture: / {
    name = $3; opts = "";
    for (i = 4; i < NF; ++i) opts = opts " " $i;
    pending = 1; next
  }
  pending && /^```html/ { inblock = 1; pending = 0; text = ""; first = 1; next }
  inblock && /^```/ {
    printf "%s", text > (dir "/" name ".txt"); close(dir "/" name ".txt");
    print opts > (dir "/" name ".opts"); close(dir "/" name ".opts");
    print name >> (dir "/names"); inblock = 0; next
  }
  inblock { text = text (first ? "" : "\n") $0; first = 0 }
' "$root/docs/markup.md"

count=0
cd "$root"
while read -r name; do
  # shellcheck disable=SC2046
  "$render" --width 320 --resources "$work/demo.bundle" $(cat "$work/$name.opts") \
    -f "$work/$name.txt" -o "docs/markup/$name.png" ||
    { echo "markup-docs: $name failed" >&2; exit 1; }
  count=$((count + 1))
done <"$work/names"
echo "markup-docs: $count pictures in docs/markup/"
