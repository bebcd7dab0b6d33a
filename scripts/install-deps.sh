#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the named groups, when they are missing.
# Usage: scripts/install-deps.sh [GROUP...]     (no group: build)
#        scripts/install-deps.sh --list GROUP   prints the group's packages, one a line
# Groups:
#   build    compiling the libraries, the tools and the demo, running it and the unit tests
#            (unicode-data: the conformance files of Unicode that the break tests read),
#            and the examples against the installed package (cairo for the Cairo example)
#   fonts    the fonts the program expects (part of build; tests see only these, tests/fonts.conf)
#   desktop  the desktop tests: a private X server, its screen grabber, a window manager,
#            real input, and a private session bus with the accessibility bus and its client
#   package  the installed package's checks: its headers beside GLib, Cairo and Qt 5, and
#            abidiff against the stored ABI
#   fuzz     the libFuzzer targets (clang with its sanitizer runtimes)
#   bench    the benchmarks and the peer they are compared with
set -euo pipefail

group_packages() {
  case "$1" in
    fonts)
      # Sans, serif and mono for Latin text; the metric-compatible faces for the Windows names;
      # the wide-coverage faces for other scripts and emoji.
      echo fonts-dejavu-core fonts-liberation2 fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji ;;
    build)
      # libsystemd-dev: dbus-1's static link line names it (pkg-config --static ombrex-sdl).
      echo cmake ninja-build g++ make pkg-config \
        libgtest-dev libgmock-dev libfreetype-dev libfontconfig-dev libpng-dev \
        libharfbuzz-dev libfribidi-dev libicu-dev unicode-data \
        libsdl2-dev libx11-dev libdbus-1-dev libsystemd-dev xdg-utils libcairo2-dev
      group_packages fonts ;;
    desktop) echo xvfb x11-apps openbox xdotool dbus-daemon at-spi2-core python3-pyatspi ;;
    package) echo abigail-tools libglib2.0-dev libcairo2-dev qtbase5-dev ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    bench) echo libbenchmark-dev libpango1.0-dev libcairo2-dev ;;
    *) echo "install-deps: $1: unknown group (build, fonts, desktop, package, fuzz, bench)" >&2; return 1 ;;
  esac
}

if [[ "${1:-}" == "--list" ]]; then
  [[ $# -eq 2 ]] || { echo "usage: $0 --list GROUP" >&2; exit 2; }
  list=$(group_packages "$2") || exit 2
  tr ' ' '\n' <<<"$list"
  exit 0
fi

# An unknown group is a usage error, found before anything is installed.
packages=()
for g in "${@:-build}"; do
  list=$(group_packages "$g") || exit 2
  read -r -a more <<<"$(tr '\n' ' ' <<<"$list")"
  packages+=("${more[@]}")
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -q
"${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
