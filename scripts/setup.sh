#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks and builds the project into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
pkgs="g++ cmake make libgtest-dev gputils gpsim"
missing=""
for p in $pkgs; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -y
  $SUDO apt-get install -y $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
