#!/bin/sh
# SPDX-License-Identifier: MIT
# The ABI of libombrex.so.1 against the stored one, abi/libombrex.abi (abidw's description of the
# exported symbols and of the public headers' types they reach). Any change but an addition
# fails, unless the SONAME changed with it: then the stored ABI is the old library's, and the
# check says to store the new one.
#
#     scripts/check-abi.sh PREFIX           check the shared library installed in PREFIX
#     scripts/check-abi.sh --update BUILD   store the ABI of a shared build (make abi-baseline)
#     scripts/check-abi.sh --plant          show that the check fails: builds the library again
#                                           with one field more in LinkInfo and checks it
#
# The build must be shared (-DBUILD_SHARED_LIBS=ON) and carry debug information (RelWithDebInfo
# or Debug): without it only symbols could be compared, and a changed type would pass unseen.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
baseline=$root/abi/libombrex.abi
suppressions=$root/abi/facade.suppr  # what the promise leaves out
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrex-abi.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "check-abi: $*" >&2; exit 1; }

command -v abidiff >/dev/null || fail "abidiff is missing (scripts/install-deps.sh package)"

soname_of() { objdump -p "$1" | sed -n 's/^ *SONAME *//p'; }

# The library of PREFIX, with its debug information checked.
library_of() {
  so=$1/lib/libombrex.so.1
  [ -e "$so" ] || fail "no shared libombrex.so.1 in $1/lib (build with -DBUILD_SHARED_LIBS=ON)"
  readelf -S "$so" | grep -q '\.debug_info' ||
    fail "$so has no debug information (build with CMAKE_BUILD_TYPE=RelWithDebInfo)"
  echo "$so"
}

install_build() {  # BUILD -> prefix in $work
  [ -d "$1" ] || fail "no build folder $1"
  cmake --install "$1" --prefix "$work/prefix" >/dev/null
  echo "$work/prefix"
}

# The description of a library: its symbols and the types of the public headers they reach,
# without source positions, so that moving a line changes nothing.
describe() {  # PREFIX LIBRARY OUT
  abidw --headers-dir "$1/include" --suppressions "$suppressions" --drop-private-types \
    --no-show-locs --no-corpus-path \
    --no-comp-dir-path --type-id-style hash --out-file "$3" "$2"
}

check() {  # PREFIX
  prefix=$1
  so=$(library_of "$prefix")
  [ -f "$baseline" ] || fail "no stored ABI ($baseline): make abi-baseline"
  stored=$(sed -n "1s/.*soname='\([^']*\)'.*/\1/p" "$baseline")
  now=$(soname_of "$so")
  if [ "$stored" != "$now" ]; then
    echo "check-abi: the SONAME changed ($stored -> $now): store the new ABI with make abi-baseline"
    return 0
  fi
  describe "$prefix" "$so" "$work/now.abi"
  if abidiff --no-added-syms --suppressions "$suppressions" "$baseline" "$work/now.abi" \
    >"$work/report"; then
    echo "check-abi: the ABI of $now is the stored one"
    return 0
  fi
  sed 's/^/    /' "$work/report" >&2
  echo "check-abi: the ABI of $now changed under the same SONAME (above). A break needs a new" >&2
  echo "check-abi: SONAME (OMBREX_SOVERSION in CMakeLists.txt), then make abi-baseline." >&2
  return 1
}

case ${1:-} in
  --update)
    [ $# -eq 2 ] || fail "usage: $0 --update BUILD"
    prefix=$(install_build "$2")
    so=$(library_of "$prefix")
    mkdir -p "$(dirname "$baseline")"
    describe "$prefix" "$so" "$baseline"
    echo "check-abi: stored the ABI of $(soname_of "$so") in ${baseline#"$root"/}"
    ;;
  --plant)
    [ $# -eq 1 ] || fail "usage: $0 --plant"
    # A copy of the sources with one field more at the end of LinkInfo, a struct frozen for the
    # major version, as a careless change would add it: its size grows, and a program built with
    # the old header reads the vectors of links the library fills out of step.
    mkdir -p "$work/src"
    git -C "$root" ls-files -z | (cd "$root" && xargs -0 tar -cf -) | tar -xf - -C "$work/src"
    awk '/^struct LinkInfo \{$/ { inside = 1 }
         inside && /^\};$/ { print "    int planted = 0;"; inside = 0 }
         { print }' "$root/ombrex/label.h" >"$work/src/ombrex/label.h"
    grep -q 'int planted = 0;' "$work/src/ombrex/label.h" || fail "LinkInfo not found in ombrex/label.h"
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUILD_SHARED_LIBS=ON -DOMBREX_BUILD_TESTS=OFF -DOMBREX_BUILD_TOOLS=OFF \
      -DOMBREX_BUILD_DEMO=OFF -DOMBREX_BUILD_BENCH=OFF >/dev/null
    cmake --build "$work/build" -j "${JOBS:-8}" >/dev/null
    if check "$(install_build "$work/build")" 2>"$work/planted"; then
      fail "the check passed a planted field in LinkInfo"
    fi
    grep -m 3 -i 'LinkInfo\|planted' "$work/planted" || true
    echo "check-abi: the planted field in LinkInfo fails the check, as it must"
    ;;
  -*|"")
    fail "usage: $0 PREFIX | --update BUILD | --plant"
    ;;
  *)
    check "$1"
    ;;
esac
