#!/usr/bin/env bash
# Sets up the machine, then builds and tests twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), checks the Windows build (type check and game-data tests under Wine
# first; then Qt for Windows, built once per machine by scripts/build-qt-windows.sh, the Windows
# programs, their tests, the window, the ZIP and the installer under Wine), then runs every fuzz
# target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# setup.sh installed wine: the real-Wine registry test must run, not skip.
export VT2_REQUIRE_WINE=1

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT2_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== package"
scripts/package-check.sh build

echo "== Windows"
scripts/test-windows.sh build-windows build

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVT2_SANITIZE=ON -DVT2_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT2_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
# Seconds per target: the whole fuzz section stays near 3.5 minutes however many targets there are.
fuzz_seconds=${VT2_FUZZ_SECONDS:-12}
# Each target's working corpus in memory where there is such a folder.
fuzz_tmp=/dev/shm
[ -d "$fuzz_tmp" ] && [ -w "$fuzz_tmp" ] || fuzz_tmp=${TMPDIR:-/tmp}
fuzzers=0
for f in build-fuzz/fuzzers/*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=fuzz/corpus/$name
  dict=fuzz/$name.dict
  work=$(mktemp -d -p "$fuzz_tmp")
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  options=()
  [ -f "$dict" ] && options+=(-dict="$dict")
  echo "-- $name (${fuzz_seconds}s)"
  "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "${options[@]}" \
       -artifact_prefix="build-fuzz/$name-" "$work" 2>&1 | tail -n 3
  rm -rf "$work"
  fuzzers=$((fuzzers + 1))
done
if [ "$fuzzers" -eq 0 ]; then
  echo "No fuzz target was built." >&2
  exit 1
fi
echo "All tests passed."
