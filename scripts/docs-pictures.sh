#!/bin/sh
# SPDX-License-Identifier: MIT
# Draws every picture of the documentation again: with --check, into a scratch folder, and
# fails when one differs from the committed picture (make test runs this, so a picture that
# no longer shows what the code draws fails); without, over the committed pictures.
#
#     scripts/docs-pictures.sh [--check] [BUILD_DIR]
#
# The pictures and what draws them come from the documents themselves:
# - docs/markup.md: each fenced ```html block after a line "<!-- picture: NAME [markup-render
#   options] -->" is drawn by markup-render, 320 pixels wide, from exactly the text shown (a
#   newline in markup is a line break), to docs/markup/NAME.png; image snippets use the demo's
#   resources (compiled here with rescomp) and its art files;
# - README.md: each fenced ```sh block after a line "<!-- pictures -->" is run as it is shown,
#   from the project's folder; the pictures it writes under docs/ are the ones compared.
# Both run with the fonts the tests pin (tests/fonts.conf), so a picture depends on the code and
# the fonts of scripts/install-deps.sh only.
set -eu
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
render=$build/tools/markup-render/markup-render
rescomp=$build/tools/rescomp/rescomp
for tool in "$render" "$rescomp"; do
  [ -x "$tool" ] || { echo "docs-pictures: $tool: not built (cmake --build ${1:-build})" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-docs.XXXXXX")
trap 'rm -rf "$work"' EXIT
export FONTCONFIG_FILE="$root/tests/fonts.conf" OMBREX_BACKEND=headless
unset DISPLAY WAYLAND_DISPLAY

# A copy of the project's folder as the commands see it: the build, the sources they read, and
# a docs/ of their own to write into.
tree=$work/tree
mkdir -p "$tree/docs/markup"
ln -s "$build" "$tree/build"
for entry in "$root"/* "$root"/docs/*; do
  name=${entry#"$root"/}
  case $name in
    build | docs | docs/*.png | docs/markup) ;;
    *) ln -s "$entry" "$tree/$name" ;;
  esac
done

"$rescomp" "$root/demo/demo.rc" -o "$work/demo.bundle"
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
cd "$tree"
while read -r name; do
  # shellcheck disable=SC2046
  "$render" --width 320 --resources "$work/demo.bundle" $(cat "$work/$name.opts") \
    -f "$work/$name.txt" -o "docs/markup/$name.png" ||
    { echo "docs-pictures: docs/markup/$name.png: markup-render failed" >&2; exit 1; }
done <"$work/names"

awk -v dir="$work" '
  /^<!-- pictures -->/ { pending = 1; next }
  pending && /^```sh/ { inblock = 1; pending = 0; n += 1; out = dir "/block" n ".sh"; next }
  inblock && /^```/ { close(out); inblock = 0; next }
  inblock { print > out }
' "$root/README.md"
for block in "$work"/block*.sh; do
  [ -f "$block" ] || continue
  (cd "$tree" && sh -eu "$block" >/dev/null) ||
    { echo "docs-pictures: a pictures block of README.md failed:" >&2; cat "$block" >&2; exit 1; }
done

# The pictures drawn, against the committed ones.
status=0 count=0
cd "$tree"
for png in docs/*.png docs/markup/*.png; do
  [ -f "$png" ] || continue
  count=$((count + 1))
  if [ $check = 1 ]; then
    cmp -s "$png" "$root/$png" || { echo "docs-pictures: $png: differs from what the code draws now" >&2; status=1; }
  else
    cp "$png" "$root/$png"
  fi
done
# A committed picture that nothing draws any more is stale too.
for png in "$root"/docs/*.png "$root"/docs/markup/*.png; do
  [ -f "$png" ] || continue
  rel=${png#"$root"/}
  [ -f "$tree/$rel" ] || { echo "docs-pictures: $rel: no document draws it" >&2; status=1; }
done
if [ $status = 1 ]; then
  echo "docs-pictures: redraw them with scripts/docs-pictures.sh ${1:-build}, look at them, commit them" >&2
elif [ $check = 1 ]; then
  echo "docs-pictures: all $count pictures are what the code draws"
else
  echo "docs-pictures: $count pictures drawn"
fi
exit $status
