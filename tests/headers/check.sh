#!/bin/sh
# SPDX-License-Identifier: MIT
# The header test, on an installed tree. Every installed header compiles alone at its documented
# language level (the facade, <ombrex/label.h> and what it includes: C++17; the Win32-style API:
# C++20), and all of them together next to X11 (with Xmd.h), SDL2, GLib, Cairo, Qt 5 and
# GoogleTest, each included before and after them, under -Wall -Wextra -Wpedantic -Werror. The
# opt-in <ombrex/win32.h> brings the API's names and macros on purpose: it compiles alone only.
# Then consumer.cpp, with names of its own, builds beside them, links and runs.
#
#     tests/headers/check.sh PREFIX
# Lists of headers and flags are split into words on purpose:
# shellcheck disable=SC2086
set -eu
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-headers.XXXXXX")
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-c++}
jobs=${JOBS:-8}
include=$prefix/include
compat=ombrex/win32.h
strict="-Wall -Wextra -Wpedantic -Werror -pedantic-errors"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"

fail() { echo "header test: $*" >&2; exit 1; }

# A system library's flags with its folders as system folders: its own warnings are not ours.
system_flags() {
  for f in $(pkg-config --cflags "$@"); do
    case $f in -I*) printf '%s ' "-isystem ${f#-I}" ;; *) printf '%s ' "$f" ;; esac
  done
}

# The headers and the facade's share of them (label.h and what it includes, followed through).
headers=$(cd "$include" && find ombrex -name '*.h' | LC_ALL=C sort)
[ -n "$headers" ] || fail "no headers under $include/ombrex"
facade=""
pending=ombrex/label.h
while set -- $pending && [ $# -gt 0 ]; do
  h=$1
  shift
  pending="$*"
  case " $facade " in *" $h "*) continue ;; esac
  [ -f "$include/$h" ] || fail "$h is included by the facade but not installed"
  facade="$facade $h"
  pending="$pending $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(ombrex\/[^>]*\)>.*/\1/p' "$include/$h")"
done

mkdir -p "$work/tu"
# unit NAME STD FLAGS: the translation unit on standard input becomes a job.
unit() {
  cat >"$work/tu/$1.cpp"
  echo "-std=$2 $strict -I$include $3" >"$work/tu/$1.flags"
}
includes() { for h in "$@"; do echo "#include <$h>"; done; }

for h in $headers; do
  std=c++20
  case " $facade " in *" $h "*) std=c++17 ;; esac
  includes "$h" | unit "alone_$(echo "$h" | tr '/.' '__')" "$std" ""
done

api=$(for h in $headers; do [ "$h" = "$compat" ] || echo "$h"; done)
includes $api >"$work/all_headers.h"

# name|includes|pkg-config modules|extra flags
cat >"$work/systems" <<'EOF'
x11|X11/Xlib.h X11/Xutil.h X11/Xmd.h|x11|
sdl2|SDL.h|sdl2|
glib|glib.h|glib-2.0|
cairo|cairo.h|cairo|
qt5|QtCore/QtCore QtGui/QtGui QtWidgets/QtWidgets|Qt5Widgets|-fPIC
gtest|gtest/gtest.h|gtest|
EOF
while IFS='|' read -r name sys modules extra; do
  pkg-config --exists $modules || fail "$modules not found (scripts/install-deps.sh package)"
  flags="$(system_flags $modules) $extra"
  { includes $sys; includes $facade; } | unit "${name}_then_facade" c++17 "$flags"
  { includes $facade; includes $sys; } | unit "facade_then_${name}" c++17 "$flags"
  { includes $sys; includes $api; } | unit "${name}_then_api" c++20 "$flags"
  { includes $api; includes $sys; } | unit "api_then_${name}" c++20 "$flags"
done <"$work/systems"

n=$(find "$work/tu" -name '*.cpp' | wc -l)
# Each job leaves NAME.failed with the compiler's words when it fails.
export cxx
# shellcheck disable=SC2016
find "$work/tu" -name '*.cpp' -print0 | xargs -0 -P "$jobs" -n 1 sh -c \
  '$cxx $(cat "${1%.cpp}.flags") -fsyntax-only "$1" 2>"${1%.cpp}.err" || mv "${1%.cpp}.err" "${1%.cpp}.failed"' unit
failed=$(ls "$work"/tu/*.failed 2>/dev/null || true)
if [ -n "$failed" ]; then
  for f in $failed; do
    unit_name=$(basename "$f" .failed)
    echo "header test: $unit_name fails ($(cut -d' ' -f1 "$work/tu/$unit_name.flags")):" >&2
    grep -v '^#include <ombrex/' "$work/tu/$unit_name.cpp" | sed 's/^/    /' >&2
    head -n 12 "$f" | sed 's/^/    /' >&2
  done
  fail "$(echo "$failed" | wc -w) of $n units fail"
fi

# The consumer: beside the facade at C++17, beside every header at C++20; linked, it runs.
libs="$(pkg-config --libs ombrex)"
[ -f "$prefix/lib/libombrex.a" ] && libs="$(pkg-config --static --libs ombrex)"
for std in c++17 c++20; do
  all=""
  [ $std = c++20 ] && all="-DOMBREX_ALL_HEADERS -I$work"
  # shellcheck disable=SC2086
  $cxx -std=$std $strict -I"$include" $all -o "$work/consumer-$std" "$here/consumer.cpp" \
    $libs -Wl,-rpath,"$prefix/lib" || fail "consumer.cpp does not build at $std"
  "$work/consumer-$std" >/dev/null || fail "consumer.cpp ($std) does not run"
done
echo "header test: $n units and the consumer compile ($(echo "$headers" | wc -w) headers)"
