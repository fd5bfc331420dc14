#!/usr/bin/env bash
# Windows as a build target, checked on Linux with Debian's MinGW-w64 cross compiler and Wine:
#  1. a type check of every source file under src/ for Windows, so that a Windows-only line
#     (behind #ifdef _WIN32) that does not compile fails the test command;
#  2. the game-data libraries (records, options, texts: standard library only) with their
#     GoogleTest tests, and the program's own calls into Windows (storage/WindowsCalls) with
#     theirs, built as static Windows programs and run under Wine in a throwaway prefix.
# Usage: scripts/test-windows.sh [build folder]   (default build-windows; kept between runs, so
# that GoogleTest and unchanged files are not built again)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=$(nproc)
cxx=x86_64-w64-mingw32-g++-posix

echo "== Windows type check of src/"
# A type check, not a link: no Qt for Windows can be installed here, so the window and the
# command-line tool cannot be linked for Windows. The compiler still reads every line as a Windows
# build does (_WIN32 defined, 32-bit long, 16-bit wchar_t, <windows.h>), against the installed Qt
# headers, which serve every system apart from their configuration. They are system headers here
# as in the real build, so that only our own code is held to -Werror.
qt_include=$(qmake6 -query QT_INSTALL_HEADERS)
{
  printf '%s\n' -std=c++20 -fsyntax-only -Wall -Wextra -Werror "-I$root/src"
  for dir in "" /QtCore /QtGui /QtWidgets; do printf '%s\n' -isystem "$qt_include$dir"; done
  # What Qt's CMake targets and ours define on Windows; a home page is set here, so that the build
  # with an address is compiled too (the Linux build compiles the default, none).
  printf '%s\n' -DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB \
    "'-DVT2_HOME_PAGE=\"https://vt2-save-mixer.example.org/\"'"
} >"$build/type-check.flags"
failures=$build/type-check-failures
rm -rf "$failures"
mkdir -p "$failures"
export cxx build failures
# One compiler per file, as many at once as there are cores; a file's messages are kept only when
# it fails.
find src -name '*.cpp' -print0 | sort -z |
  xargs -0 -P "$jobs" -n 1 sh -c 'out="$failures/$(echo "$1" | tr / _).txt"
    "$cxx" @"$build/type-check.flags" "$1" >"$out" 2>&1 && rm "$out"; exit 0' sh
checked=$(find src -name '*.cpp' | wc -l)
if [ -n "$(ls -A "$failures")" ]; then
  cat "$failures"/* >&2
  echo "The Windows type check failed: $(ls "$failures" | wc -l) of $checked files (messages above)." >&2
  exit 1
fi
echo "$checked files type-checked for Windows."

echo "== game-data tests as Windows programs (MinGW-w64, Wine)"
cmake -S tests/windows -B "$build/tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/tests" -j "$jobs"

# A throwaway Wine prefix inside the build folder, made afresh for each run; no Mono or Gecko
# installer is offered. The prefix's server is stopped however the run ends.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1
failed=0
for program in test_records test_options test_texts test_windows_calls; do
  log=$build/$program.log
  status=0
  # Windows programs end their lines with CR LF.
  wine "$build/tests/$program.exe" 2>&1 | tr -d '\r' >"$log" || status=$?
  # The totals, and each skipped test with its reason (the line after "file:line: Skipped").
  summary=$(grep -E '^\[ *(PASSED|FAILED|SKIPPED) *\] [0-9]+ tests?' "$log" | tr '\n' ' ' || true)
  echo "-- $program: ${summary:-no totals (exit $status)}"
  grep -A1 -E '[:)] Skipped$' "$log" | grep -vE '^--$|[:)] Skipped$' | sed 's/^/   skipped: /' || true
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "A Windows test program failed (output above)." >&2
  exit 1
fi
echo "The Windows checks passed."
