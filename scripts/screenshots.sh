#!/usr/bin/env bash
# Takes the README's pictures: starts the real window under a virtual X server (Xvfb) with
# generated save games, walks it through its tabs and writes PNG files into docs/.
#   scripts/screenshots.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! command -v xvfb-run >/dev/null; then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -q --no-install-recommends xvfb xauth
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vt2-screenshots
mkdir -p docs
# 96 dots per inch and a light desktop style, as most players see the program.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 xvfb-run -a -s "-screen 0 1400x1000x24 -dpi 96" \
  "$build/packaging/vt2-screenshots" docs
ls -l docs/*.png
