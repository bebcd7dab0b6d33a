#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built tree into a temporary prefix and checks the package as an outside project
# sees it, for the library the build made (static, or shared with -DBUILD_SHARED_LIBS=ON):
#   1. the layout: one library (and libombrex-sdl), the public headers only, no empty folder;
#   2. the header test on the installed headers (tests/headers/check.sh);
#   3. an outside project (tests/install): find_package(Ombrex) keeps the caller's variables,
#      and a host library's own MulDiv, shared or static, changes nothing;
#   4. the examples through find_package(Ombrex) and through pkg-config; the headless ones run,
#      and the PNG example carries no desktop library (SDL, X11, Wayland, audio);
#   5. shared: libombrex.so.1 exports only ombrex:: names, and its ABI is the stored one
#      (scripts/check-abi.sh).
#
#     scripts/test-install.sh [BUILD_DIR]
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$(realpath "$work")/prefix
lib=$prefix/lib
jobs=${JOBS:-8}

fail() { echo "test-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# 1. The layout.
if [ -e "$lib/libombrex.so.1" ]; then
  kind=shared
elif [ -e "$lib/libombrex.a" ]; then
  kind=static
else
  fail "no libombrex installed"
fi
for f in "$lib"/libombrex_*; do [ -e "$f" ] && fail "libraries of single layers installed: $f"; done
[ -f "$prefix/include/ombrex/label.h" ] || fail "the facade's header is not installed"
[ -f "$prefix/include/ombrex/renderer/markup_renderer.h" ] || fail "headers not installed"
if find "$prefix/include" -path '*/internal/*' | grep .; then fail "internal headers installed"; fi
if find "$prefix/include" -name 'sdl_*.h' | grep .; then fail "backend internals installed"; fi
if find "$prefix" -type d -empty | grep .; then fail "empty folders installed"; fi
[ -f "$lib/cmake/Ombrex/OmbrexConfig.cmake" ] || fail "no CMake package"
[ -f "$lib/pkgconfig/ombrex.pc" ] || fail "no ombrex.pc"
for page in markup-render markup-view rescomp gdi-specimen ombrex-demo; do
  [ -s "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page.1"
done
# shellcheck disable=SC2016
grep -qx 'Libs: -L${libdir} -lombrex' "$lib/pkgconfig/ombrex.pc" || fail "ombrex.pc: Libs is not -lombrex"
export PKG_CONFIG_PATH="$lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
# Ombrex's one include folder is include/; a shared library's users get nothing else (a static
# one's also get its system libraries' folders, which pkg-config adds for their Libs).
ours=""
others=""
for f in $(pkg-config --cflags ombrex); do
  case $f in
    -I*) dir=$(realpath -m "${f#-I}")
         case $dir in "$prefix"/*) ours="$ours $dir" ;; *) others="$others $f" ;; esac ;;
    *) others="$others $f" ;;
  esac
done
[ "$ours" = " $prefix/include" ] || fail "ombrex.pc's include folders are$ours, not $prefix/include"
[ $kind = static ] || [ -z "$others" ] || fail "ombrex.pc gives a shared library's users$others"
pc_static=""
[ $kind = static ] && pc_static=--static

# Headless from here: no display, the headless backend, the fonts the tests use.
unset DISPLAY WAYLAND_DISPLAY
export OMBREX_BACKEND=headless
export FONTCONFIG_FILE="$root/tests/fonts.conf"

# 2. The installed headers.
JOBS=$jobs "$root/tests/headers/check.sh" "$prefix"

# 3. An outside project's own names and variables.
cmake -S "$root/tests/install" -B "$work/install-check" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >"$work/install-check.log" 2>&1 || { cat "$work/install-check.log" >&2; fail "tests/install does not configure"; }
cmake --build "$work/install-check" >"$work/install-check.log" 2>&1 ||
  { cat "$work/install-check.log" >&2; fail "tests/install does not build"; }
for k in shared static; do
  "$work/install-check/host_program_$k" || fail "a $k host library's MulDiv changed Ombrex ($kind)"
done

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

# 4a. CMake: find_package(Ombrex).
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
if [ -f "$lib/pkgconfig/ombrex-sdl.pc" ]; then
  # Linked with Ombrex::sdl, the dialog keeps the SDL backend (and still runs headlessly).
  ldd "$work/cmake-build/dialog-label" | grep -qi sdl || fail "Ombrex::sdl did not link SDL"
fi

# 4b. pkg-config: first the lines docs/embedding.md gives, as a reader types them (for the
# prefix and program of this test), then the examples (with --static for a static library).
awk -v dir="$work" -f "$root/scripts/doc-examples.awk" "$root/docs/embedding.md"
[ -s "$work/pkg-config.inc" ] || fail "docs/embedding.md shows no pkg-config example"
mkdir -p "$work/guide"
cp "$root/examples/png-label/main.cpp" "$work/guide/app.cpp"
sed "s|/opt/ombrex|$prefix|g" "$work/pkg-config.inc" >"$work/guide/build.sh"
(cd "$work/guide" && env -u PKG_CONFIG_PATH sh -eu build.sh) ||
  fail "the pkg-config lines of docs/embedding.md do not build a program"
"$work/guide/app" -o "$work/guide.png" >/dev/null || fail "the program of docs/embedding.md does not run"
rm -f "$work/guide.png"

pc=$work/pc-build
mkdir -p "$pc"
cxx=${CXX:-c++}
rpath=-Wl,-rpath,$lib
# shellcheck disable=SC2046,SC2086
$cxx -std=c++17 -o "$pc/png-label" "$root/examples/png-label/main.cpp" \
  $(pkg-config --cflags --libs $pc_static ombrex) "$rpath" || fail "png-label does not build with pkg-config"
if pkg-config --exists cairo; then
  # shellcheck disable=SC2046,SC2086
  $cxx -std=c++17 -o "$pc/cairo-label" "$root/examples/cairo-label/main.cpp" \
    $(pkg-config --cflags --libs $pc_static ombrex cairo) "$rpath" || fail "cairo-label does not build"
fi
"$prefix/bin/rescomp" "$root/examples/dialog-label/dialog.rc" -o "$pc/dialog.bundle" \
  --cpp "$pc/dialog_resources.cpp" || fail "rescomp failed"
# shellcheck disable=SC2046,SC2086
$cxx -std=c++20 -I"$root/examples/dialog-label" -o "$pc/dialog-label" \
  "$root/examples/dialog-label/main.cpp" "$pc/dialog_resources.cpp" \
  $(pkg-config --cflags --libs $pc_static ombrex) "$rpath" || fail "dialog-label does not build"
run_examples "$pc"

# The library links into a shared object (a static archive must be position-independent).
# shellcheck disable=SC2046,SC2086
$cxx -std=c++17 -shared -fPIC -o "$pc/libpng-label.so" "$root/examples/png-label/main.cpp" \
  $(pkg-config --cflags --libs $pc_static ombrex) "$rpath" || fail "the library does not link into a shared object"

# The dialog again with real windows linked (ombrex-sdl.pc), under --as-needed as some
# distributions link by default; headless here, it must still run.
if [ -f "$lib/pkgconfig/ombrex-sdl.pc" ]; then
  # shellcheck disable=SC2046,SC2086
  $cxx -std=c++20 -I"$root/examples/dialog-label" -o "$pc/dialog-label-sdl" -Wl,--as-needed \
    "$root/examples/dialog-label/main.cpp" "$pc/dialog_resources.cpp" \
    $(pkg-config --cflags --libs $pc_static ombrex-sdl) "$rpath" || fail "dialog-label does not build with ombrex-sdl"
  ldd "$pc/dialog-label-sdl" | grep -qi sdl || fail "ombrex-sdl.pc did not link SDL"
  "$pc/dialog-label-sdl" --screenshot "$work/dialog.png" >/dev/null || fail "dialog-label-sdl failed"
fi

# 5. What the shared library exports, and its ABI.
if [ $kind = shared ]; then
  nm -DC --defined-only "$lib/libombrex.so.1" | cut -d' ' -f3- | grep -v '^OMBREX_[0-9]*$' \
    >"$work/exports"
  if grep -Ev '^((vtable|VTT|typeinfo|typeinfo name|guard variable) for |(non-)?virtual thunk to )?ombrex::' \
      "$work/exports" | sed 's/^/    /' >"$work/foreign" && [ -s "$work/foreign" ]; then
    cat "$work/foreign" >&2
    fail "libombrex.so.1 exports $(wc -l <"$work/foreign") names outside ombrex::"
  fi
  if [ -e "$lib/libombrex-sdl.so.1" ]; then
    sdl_exports=$(nm -D --defined-only "$lib/libombrex-sdl.so.1" | cut -d" " -f3 | sed "s/@.*//" | grep -v "^OMBREX_")
    [ "$sdl_exports" = ombrex_sdl_backend_anchor ] ||
      fail "libombrex-sdl.so.1 exports more than its anchor: $sdl_exports"
  fi
  echo "test-install: libombrex.so.1 exports $(wc -l <"$work/exports") symbols, all in ombrex::"
  "$root/scripts/check-abi.sh" "$prefix"
fi

echo "test-install: the installed $kind package passes (layout, headers, examples with CMake and pkg-config)"
