#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes tests/fonts.conf: the fontconfig configuration every test runs with. It lists, file by
# file, the fonts of the font packages scripts/install-deps.sh installs, so fonts a machine has
# beyond those (or installs later into the same folders) never change a test result. Run it
# again after changing the font packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t packages < <("$root/scripts/install-deps.sh" --list fonts)
mapfile -t files < <(dpkg-query -L "${packages[@]}" | grep -E '^/usr/share/fonts/.*\.(ttf|otf|ttc)$' | sort)
mapfile -t dirs < <(printf '%s\n' "${files[@]}" | xargs -n1 dirname | sort -u)
{
  cat <<HEAD
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- Written by scripts/pin-fonts.sh; do not edit. The fonts of ${packages[*]},
     with the system's standard rules. Tests set FONTCONFIG_FILE to this file. -->
<fontconfig>
HEAD
  for d in "${dirs[@]}"; do echo "  <dir>$d</dir>"; done
  echo "  <!-- Other packages install into the same folders: only the files listed below count. -->"
  echo "  <selectfont><rejectfont><glob>/usr/share/fonts/*</glob></rejectfont></selectfont>"
  echo "  <selectfont><acceptfont>"
  for f in "${files[@]}"; do echo "    <glob>$f</glob>"; done
  echo "  </acceptfont></selectfont>"
  cat <<TAIL
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <!-- The rendering settings of a stock desktop, whatever this machine's or its user's
       configuration says: last, so that they win. -->
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>unknown</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
  </match>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
TAIL
} >"$root/tests/fonts.conf"
echo "pin-fonts: ${#files[@]} fonts in ${#dirs[@]} folders written to tests/fonts.conf"
