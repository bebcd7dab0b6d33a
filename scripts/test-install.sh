#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built tree into a temporary prefix and builds and runs the examples against it,
# as an outside project would: once through find_package(Ombrex) and once through pkg-config.
# The headless examples run without a display, and the PNG example must carry no desktop
# library (SDL, X11, Wayland, audio).
#
#     scripts/test-install.sh [BUILD_DIR]
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "test-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/include/ombrex/label.h" ] || fail "headers not installed"
[ -f "$prefix/include/ombrex/renderer/markup_renderer.h" ] || fail "headers not installed"
if find "$prefix/include" -path '*/internal/*' | grep -q .; then fail "internal headers installed"; fi
[ -f "$prefix/lib/cmake/Ombrex/OmbrexConfig.cmake" ] || fail "no CMake package"
[ -f "$prefix/lib/pkgconfig/ombrex.pc" ] || fail "no ombrex.pc"
for page in markup-render markup-view rescomp gdi-specimen ombrex-demo; do
  [ -s "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page.1"
done

# Headless: no display, the headless backend, the fonts the tests use.
unset DISPLAY WAYLAND_DISPLAY
export OMBREX_BACKEND=headless
export FONTCONFIG_FILE="$root/tests/fonts.conf"

run_examples() {  # DIR with png-label, cairo-label, dialog-label
  dir=$1
  "$dir/png-label" -o "$work/png.png" >/dev/null || fail "png-label failed ($dir)"
  [ -s "$work/png.png" ] || fail "png-label wrote nothing"
  if ldd "$dir/png-label" | grep -Ei 'sdl|libx11|wayland|pulse|asound|xcb'; then
    fail "png-label links desktop libraries"
  fi
  if [ -x "$dir/cairo-label" ]; then
    "$dir/cairo-label" "$work/cairo.png" >/dev/null || fail "cairo-label failed ($dir)"
    [ -s "$work/cairo.png" ] || fail "cairo-label wrote nothing"
  fi
  "$dir/dialog-label" --screenshot "$work/dialog.png" >/dev/null || fail "dialog-label failed ($dir)"
  [ -s "$work/dialog.png" ] || fail "dialog-label wrote nothing"
  rm -f "$work/png.png" "$work/cairo.png" "$work/dialog.png"
}

# 1. CMake: find_package(Ombrex).
cmake -S "$root/examples" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || fail "examples do not configure"
cmake --build "$work/cmake-build" >/dev/null || fail "examples do not build"
run_examples "$work/cmake-build"
if [ -x "$work/cmake-build/sdl-label" ]; then
  # Without a display there is no window to show: it says so instead of running unseen.
  status=0
  SDL_VIDEODRIVER='' timeout 20 "$work/cmake-build/sdl-label" 2>"$work/sdl.err" || status=$?
  if [ $status != 1 ] || ! grep -q "^sdl-label: no display" "$work/sdl.err"; then
    fail "sdl-label without a display: status $status, $(cat "$work/sdl.err")"
  fi
fi
if [ -f "$prefix/lib/pkgconfig/ombrex-sdl.pc" ]; then
  # Linked with Ombrex::sdl, the dialog keeps the SDL backend (and still runs headlessly).
  ldd "$work/cmake-build/dialog-label" | grep -qi sdl || fail "Ombrex::sdl did not link SDL"
fi

# 2. pkg-config: first the lines docs/embedding.md gives, as a reader types them (for the
# prefix and program of this test), then the examples.
awk -v dir="$work" -f "$root/scripts/doc-examples.awk" "$root/docs/embedding.md"
[ -s "$work/pkg-config.inc" ] || fail "docs/embedding.md shows no pkg-config example"
mkdir -p "$work/guide"
cp "$root/examples/png-label/main.cpp" "$work/guide/app.cpp"
sed "s|/opt/ombrex|$prefix|g" "$work/pkg-config.inc" >"$work/guide/build.sh"
(cd "$work/guide" && env -u PKG_CONFIG_PATH sh -eu build.sh) ||
  fail "the pkg-config lines of docs/embedding.md do not build a program"
"$work/guide/app" -o "$work/guide.png" >/dev/null || fail "the program of docs/embedding.md does not run"
rm -f "$work/guide.png"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
pc=$work/pc-build
mkdir -p "$pc"
cxx=${CXX:-c++}
rpath=-Wl,-rpath,$prefix/lib
# shellcheck disable=SC2046
$cxx -std=c++20 -o "$pc/png-label" "$root/examples/png-label/main.cpp" \
  $(pkg-config --cflags --libs ombrex) "$rpath" || fail "png-label does not build with pkg-config"
if pkg-config --exists cairo; then
  # shellcheck disable=SC2046
  $cxx -std=c++20 -o "$pc/cairo-label" "$root/examples/cairo-label/main.cpp" \
    $(pkg-config --cflags --libs ombrex cairo) "$rpath" || fail "cairo-label does not build"
fi
"$prefix/bin/rescomp" "$root/examples/dialog-label/dialog.rc" -o "$pc/dialog.bundle" \
  --cpp "$pc/dialog_resources.cpp" || fail "rescomp failed"
# shellcheck disable=SC2046
$cxx -std=c++20 -I"$root/examples/dialog-label" -o "$pc/dialog-label" \
  "$root/examples/dialog-label/main.cpp" "$pc/dialog_resources.cpp" \
  $(pkg-config --cflags --libs ombrex) "$rpath" || fail "dialog-label does not build"
run_examples "$pc"

# The libraries link into a shared object (static archives must be position-independent).
# shellcheck disable=SC2046
$cxx -std=c++20 -shared -fPIC -o "$pc/libpng-label.so" "$root/examples/png-label/main.cpp" \
  $(pkg-config --cflags --libs ombrex) "$rpath" || fail "the libraries do not link into a shared object"

# The dialog again with real windows linked (ombrex-sdl.pc); headless here, it must still run.
if [ -f "$prefix/lib/pkgconfig/ombrex-sdl.pc" ]; then
  # shellcheck disable=SC2046
  $cxx -std=c++20 -I"$root/examples/dialog-label" -o "$pc/dialog-label-sdl" \
    "$root/examples/dialog-label/main.cpp" "$pc/dialog_resources.cpp" \
    $(pkg-config --cflags --libs ombrex-sdl) "$rpath" || fail "dialog-label does not build with ombrex-sdl"
  ldd "$pc/dialog-label-sdl" | grep -qi sdl || fail "ombrex-sdl.pc did not link SDL"
  "$pc/dialog-label-sdl" --screenshot "$work/dialog.png" >/dev/null || fail "dialog-label-sdl failed"
fi

echo "test-install: the installed package builds and runs the examples (CMake and pkg-config)"
