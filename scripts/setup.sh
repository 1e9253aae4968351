#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks (as root, or through sudo) and
# builds the project into build/ (build/kivoc is the headless compile command).
set -euo pipefail
cd "$(dirname "$0")/.."

# xdg-utils opens the help page from the window program; poppler-utils reads
# printed PDF pages back in the window tests.
pkgs="g++ cmake make libgtest-dev gputils gpsim qt6-base-dev xdg-utils poppler-utils"
missing=""
for p in $pkgs; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -y
  # shellcheck disable=SC2086
  $SUDO apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
