#!/usr/bin/env bash
# Windows as a build target, checked on Linux with Debian's MinGW-w64 cross compiler and Wine.
# First the quick gates, which need no Qt for Windows:
#  1. a type check of every source file under src/ for Windows, so that a Windows-only line
#     (behind #ifdef _WIN32) that does not compile fails at once;
#  2. the game-data libraries (records, options, texts: standard library only) with their
#     GoogleTest tests, and the program's own calls into Windows (storage/WindowsCalls) with
#     theirs, built as static Windows programs and run under Wine in a throwaway prefix.
# Then the program itself, against the Qt for Windows of scripts/build-qt-windows.sh (built once
# per machine, then taken from its cache):
#  3. vt2-save-mixer.exe, vt2-save-tool.exe and every test program, the portable ZIP and the
#     installer (the "windows" preset's build, in <build>/app);
#  4. every test program under Wine, on a virtual X display (Xvfb), with its totals and each
#     skipped test with its reason;
#  5. vt2-save-tool.exe against the Linux vt2-save-tool, byte for byte, and the registry both ways:
#     what the Windows tool saves through reg.exe the Linux tool loads through wine reg, and back;
#  6. the window from the unpacked ZIP: loads the save game from the registry through its menu,
#     shows the standings of it, and closes (a picture of it: <build>/window.png);
#  7. the installer: a silent install, the installed programs started, a silent uninstall, and
#     nothing left behind but the player's own files.
# Usage: scripts/test-windows.sh [build folder] [Linux build folder]
#   (defaults build-windows and build; both are kept between runs, so that unchanged files are not
#   built again; the Linux build gives the icon painter and the tool compared with)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}
linux_build=${2:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=$(nproc)
cxx=x86_64-w64-mingw32-g++-posix
started=$(date +%s)
step_started=$started
# Each step says how long it took.
step() {
  local now
  now=$(date +%s)
  if [ -n "${step_name:-}" ]; then echo "   ($step_name: $((now - step_started)) s)"; fi
  step_name=$1
  step_started=$now
  echo "== $1"
}

step "Windows type check of src/"
# A type check, not a link: it needs no Qt for Windows, so it comes first and fails fast. The
# compiler reads every line as a Windows build does (_WIN32 defined, 32-bit long, 16-bit wchar_t,
# <windows.h>), against the installed Qt headers, which serve every system apart from their
# configuration. They are system headers here as in the real build, so that only our own code is
# held to -Werror.
qt_include=$(qmake6 -query QT_INSTALL_HEADERS)
{
  printf '%s\n' -std=c++20 -fsyntax-only -Wall -Wextra -Werror "-I$root/src"
  for dir in "" /QtCore /QtGui /QtWidgets /QtNetwork; do printf '%s\n' -isystem "$qt_include$dir"; done
  # What Qt's CMake targets and ours define on Windows; a home page is set here, so that the build
  # with an address is compiled too (the Linux build compiles the default, none).
  printf '%s\n' -DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NETWORK_LIB \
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
    nice "$cxx" @"$build/type-check.flags" "$1" >"$out" 2>&1 && rm "$out"; exit 0' sh
checked=$(find src -name '*.cpp' | wc -l)
if [ -n "$(ls -A "$failures")" ]; then
  cat "$failures"/* >&2
  echo "The Windows type check failed: $(ls "$failures" | wc -l) of $checked files (messages above)." >&2
  exit 1
fi
echo "$checked files type-checked for Windows."

step "game-data tests as static Windows programs (MinGW-w64, Wine)"
cmake -S tests/windows -B "$build/tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
nice cmake --build "$build/tests" -j "$jobs"

# A throwaway Wine prefix inside the build folder, made afresh for each run; no Mono or Gecko
# installer is offered, and Wine makes no menu entries or file types on the Linux desktop. The
# prefix's server and the virtual display are stopped however the run ends.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1

# Runs one test program (GoogleTest or QtTest) under Wine and prints its totals and each skipped
# test with its reason. Adds to the run's totals; a failed program is shown whole at the end.
# Optionally a name for the run (for a program run again in other surroundings) and the test
# functions to run.
total_passed=0 total_failed=0 total_skipped=0 programs=0 failed_programs=()
run_test_program_once() {
  local program=$1 name=$2 log status=0 passed=0 failed=0 skipped=0 summary
  shift 2
  log=$build/logs/$name.log
  mkdir -p "$build/logs"
  # Windows programs end their lines with CR LF. A program that hangs is stopped.
  (cd "$(dirname "$program")" && timeout 600 wine "$program" "$@" 2>&1) | tr -d '\r' >"$log" || status=$?
  if grep -qE '^\[==========\] [0-9]+ tests? from .* ran' "$log"; then
    passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$log" | tail -n 1)
    failed=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n 1)
    skipped=$(sed -nE 's/^\[  SKIPPED \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n 1)
    # Each skipped test with its reason (the line after "file:line: Skipped").
    grep -A1 -E '[:)] Skipped$' "$log" | grep -vE '^--$|[:)] Skipped$' | sed 's/^/   skipped: /' || true
  elif grep -qE '^Totals: ' "$log"; then
    summary=$(grep -E '^Totals: ' "$log" | tail -n 1)
    passed=$(echo "$summary" | sed -nE 's/^Totals: ([0-9]+) passed.*/\1/p')
    failed=$(echo "$summary" | sed -nE 's/.* ([0-9]+) failed.*/\1/p')
    skipped=$(echo "$summary" | sed -nE 's/.* ([0-9]+) skipped.*/\1/p')
    # QtTest counts initTestCase and cleanupTestCase as tests.
    grep -E '^SKIP   : ' "$log" | sed -E 's/^SKIP   : /   skipped: /' || true
  elif [ "$status" -eq 0 ]; then
    status=1  # no totals: the program did not run to its end
  fi
  passed=${passed:-0} failed=${failed:-0} skipped=${skipped:-0}
  echo "-- $name: $passed passed, $failed failed, $skipped skipped$([ "$status" -ne 0 ] && echo " (exit $status)")"
  run_passed=$passed run_failed=$failed run_skipped=$skipped run_status=$status
}
# A program whose run failed because a process crashed (the test program itself, or a program it
# started: Wine's crash report, or a child that "did not end normally") runs once more; a failed
# assertion never does. The crash is told, its log kept as <name>.crashed.log, and counted at the
# end, so that a crash that comes back is seen even when the second run passes.
crashed_programs=()
run_test_program() {
  local program=$1 name=${2:-$(basename "$1" .exe)}
  shift $(($# < 2 ? $# : 2))
  run_test_program_once "$program" "$name" "$@"
  if { [ "$run_status" -ne 0 ] || [ "$run_failed" -ne 0 ]; } &&
     grep -qE 'did not end normally|A crash occurred|Unhandled exception|Unhandled page fault' "$build/logs/$name.log"; then
    mv "$build/logs/$name.log" "$build/logs/$name.crashed.log"
    echo "   CRASHED: a process crashed in $name ($build/logs/$name.crashed.log); running it once more"
    grep -hE 'did not end normally|A crash occurred|Exception code' "$build/logs/$name.crashed.log" | head -n 4 | sed 's/^/   /'
    crashed_programs+=("$name")
    run_test_program_once "$program" "$name" "$@"
  fi
  total_passed=$((total_passed + run_passed))
  total_failed=$((total_failed + run_failed))
  total_skipped=$((total_skipped + run_skipped))
  programs=$((programs + 1))
  if [ "$run_status" -ne 0 ] || [ "$run_failed" -ne 0 ]; then failed_programs+=("$name"); fi
}
show_failed_programs() {
  local name
  for name in "${failed_programs[@]}"; do
    echo "----- $name" >&2
    grep -vE '^(\[ +(RUN|OK) +\]|PASS   :)' "$build/logs/$name.log" | tail -n 150 >&2
  done
}

for program in test_records test_options test_texts test_windows_calls; do
  run_test_program "$build/tests/$program.exe"
done
if ((${#failed_programs[@]})); then
  show_failed_programs
  echo "A Windows test program failed (output above)." >&2
  exit 1
fi

step "Qt for Windows"
qt=$(scripts/build-qt-windows.sh | tail -n 1)
export VT2_QT_WINDOWS=$qt
echo "$qt"

step "the Windows programs, the ZIP and the installer"
# The test programs run under Wine at the end: GoogleTest's (game data, storage, the program's
# commands, the tool) and QtTest's widget tests (tests/ui, one program per file).
gtest_programs=(test_records test_options test_texts test_storage test_app test_cli)
widget_programs=()
for f in tests/ui/*/test_*.cpp; do widget_programs+=("$(basename "$f" .cpp)"); done
# The icon painter and the tool compared with come from the Linux build.
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT2_WERROR=ON >/dev/null
fi
nice cmake --build "$linux_build" -j "$jobs" --target vt2-make-icons vt2-make-saves vt2-save-tool
linux_build=$(cd "$linux_build" && pwd)
app=$build/app
cmake -S . -B "$app" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DVT2_WERROR=ON -DVT2_MAKE_ICONS="$linux_build/packaging/vt2-make-icons" >/dev/null
nice cmake --build "$app" -j "$jobs" --target vt2-save-mixer vt2-save-tool windows_zip windows_installer
version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$app/CMakeCache.txt")
package=vt2-save-mixer-$version-windows-x64
zip=$app/package/$package.zip
installer=$app/package/$package-setup.exe
ls -l "$zip" "$installer" | awk '{print $5, $9}'
# The window is a GUI program (no console opens beside it), the tool a console one; both carry
# their icon, version information and manifest.
file "$app/vt2-save-mixer.exe" | grep -q 'PE32+ executable (GUI) x86-64' ||
  { file "$app/vt2-save-mixer.exe" >&2; echo "vt2-save-mixer.exe is not a 64-bit GUI program" >&2; exit 1; }
file "$app/vt2-save-tool.exe" | grep -q 'PE32+ executable (console) x86-64' ||
  { file "$app/vt2-save-tool.exe" >&2; echo "vt2-save-tool.exe is not a 64-bit console program" >&2; exit 1; }
for exe in vt2-save-mixer vt2-save-tool; do
  # The icon's PNG pictures, the version information (UTF-16 text) and the manifest.
  pngs=$(x86_64-w64-mingw32-objdump -s -j .rsrc "$app/$exe.exe" | grep -c 'PNG' || true)
  [ "$pngs" -ge 8 ] || { echo "$exe.exe carries no icon" >&2; exit 1; }
  strings -el "$app/$exe.exe" | grep -qx "$version" ||
    { echo "$exe.exe carries no version information $version" >&2; exit 1; }
  grep -q 'PerMonitorV2' "$app/$exe.exe" || { echo "$exe.exe carries no manifest" >&2; exit 1; }
done

# The Windows programs find Qt's DLLs (and Qt its plugins beside them) and the compiler's runtime
# through WINEPATH, as the ZIP has them beside the programs.
runtime_dirs=""
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  runtime_dirs="$runtime_dirs;Z:$(dirname "$(readlink -f "$($cxx -print-file-name=$dll)")")"
done
build_winepath="Z:$qt/bin$runtime_dirs"
export WINEPATH=$build_winepath

# The virtual display: Wine needs one for any window (even Qt's hidden ones under its offscreen
# platform), and the window's own check takes pictures of it.
exec 3>"$build/display.txt"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$build/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$build/display.txt" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$build/display.txt")
# Wine keeps the Linux QT_* variables from Windows programs (they would be Linux Qt's settings):
# a Windows program sees QT_X only when WINEQT_X is set. The window takes Qt's windows platform,
# the default on Windows; none of the host's WINEQT_* settings reaches it.
while read -r variable; do unset "$variable"; done < <(env | sed -nE 's/^(WINEQT_[A-Za-z0-9_]*)=.*/\1/p')
# The tests' own surroundings (a settings and data folder of their own each) come from the tests;
# the time zone and language are pinned as on Linux.
export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
# The prefix's registry is a throwaway one: the Windows registry test may write the game's keys.
export VT2_THROWAWAY_REGISTRY=1
step "the Windows test programs"
# Built apart, so that the run shows what they cost (they are compiled without optimisation).
nice cmake --build "$app" -j "$jobs" --target "${gtest_programs[@]}" "${widget_programs[@]}"
echo "${#gtest_programs[@]} GoogleTest programs and ${#widget_programs[@]} widget test programs built for Windows."

step "vt2-save-tool.exe against the Linux vt2-save-tool"
work=$build/compare
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
"$linux_build/packaging/vt2-make-saves" "$work/linux"
cp "$work/linux"/*.bin "$work/windows/"
linux_tool=$linux_build/vt2-save-tool
windows_tool=$app/vt2-save-tool.exe
# Every command with the same arguments in two folders holding the same files: the standard
# output, the error output, the exit status and every file written must be the same bytes.
compare_commands=(
  "--version"
  "--help"
  "records anna.bin"
  "records bob.bin --format json"
  "mix anna.bin bob.bin -o mixed.bin"
  "mix anna.bin bob.bin --report"
  "mix bob.bin anna.bin --base mixed.bin -o mixed-again.bin --report --format json"
  "convert anna.bin -o anna.reg"
  "convert anna.reg -o anna-back.bin"
  "convert options.bin -o options.reg --options"
  "convert options.bin -o options-lines.txt --options"
  "texts export options.bin -o texts.txt"
  "texts import options.bin texts.txt -o options-back.bin"
  "standings anna.bin bob.bin"
  "cars anna.bin"
  "records missing.bin"
)
compared=0
for command in "${compare_commands[@]}"; do
  read -ra words <<<"$command"
  key=$(echo "$command" | tr -c 'a-zA-Z0-9.-' _)
  status=0
  (cd "$work/linux" && "$linux_tool" "${words[@]}" >"../$key.linux.out" 2>"../$key.linux.err") || status=$?
  echo "$status" >"$work/$key.linux.status"
  status=0
  (cd "$work/windows" && wine "$windows_tool" "${words[@]}" >"../$key.windows.out" 2>"../$key.windows.err") || status=$?
  echo "$status" >"$work/$key.windows.status"
  for part in out err status; do
    if ! cmp -s "$work/$key.linux.$part" "$work/$key.windows.$part"; then
      echo "vt2-save-tool $command: the Windows tool's $part differs from the Linux tool's:" >&2
      diff <(od -c "$work/$key.linux.$part") <(od -c "$work/$key.windows.$part") | head -n 20 >&2
      exit 1
    fi
  done
  compared=$((compared + 1))
done
if ! diff -r "$work/linux" "$work/windows" >/dev/null; then
  diff -r "$work/linux" "$work/windows" >&2 || true
  echo "The files the Windows tool wrote differ from the Linux tool's." >&2
  exit 1
fi
echo "$compared commands gave the same bytes on Windows and Linux ($(ls "$work/linux" | wc -l) files alike)."

# The registry both ways, in the throwaway prefix: the Windows tool runs reg.exe (Wine's own,
# as Windows' own on a player's machine) with the 32-bit view, the Linux tool runs wine reg; each
# must find what the other saved, byte for byte.
(cd "$work/windows" && wine "$windows_tool" registry save anna.bin --save --yes)
(cd "$work/linux" && "$linux_tool" registry load --save -o from-windows.bin)
cmp "$work/linux/anna.bin" "$work/linux/from-windows.bin"
(cd "$work/linux" && "$linux_tool" registry save bob.bin --save --yes)
(cd "$work/windows" && wine "$windows_tool" registry load --save -o from-linux.bin)
cmp "$work/windows/bob.bin" "$work/windows/from-linux.bin"
# The game's 32-bit view: the value lies under Wow6432Node, where the game itself reads it.
wine reg query 'HKLM\Software\Wow6432Node\Orvex\Veltrane\BootSys' >/dev/null 2>&1 ||
  { echo "The save is not in the registry's 32-bit view (Wow6432Node)." >&2; exit 1; }
echo "The registry road: Windows save -> Linux load and Linux save -> Windows load agree."

step "the window from the ZIP under Wine"
unpacked=$WINEPREFIX/drive_c/vt2-zip
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
# Nothing of the build is on the path any more: the ZIP must hold every DLL it needs.
unset WINEPATH
# Waits for a window whose title matches, prints its X id; fails after the given seconds.
wait_for_window() {
  local title=$1 seconds=$2 id
  for _ in $(seq $((seconds * 5))); do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}
# Waits for a process to end; fails after the given seconds.
wait_for_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 5))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}
# Starts the window, loads Save Game 1 from the registry through the File menu, opens the
# standings (which only a loaded save game has), takes a picture, and closes it through the menu.
check_window() {
  local exe=$1 picture=$2 pid id
  wine "$exe" >"$build/window.log" 2>&1 &
  pid=$!
  id=$(wait_for_window '^Vt2 Save Mixer v' 60) || { echo "The window of $exe did not appear." >&2; return 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 1
  xdotool key --delay 200 alt+f l
  sleep 3
  if [ -n "$picture" ]; then import -window "$id" "$picture" 2>/dev/null || import -window root "$picture"; fi
  xdotool key F3
  local standings
  standings=$(wait_for_window '^Standings$' 20) ||
    { echo "No standings after loading from the registry: the save game was not loaded." >&2;
      import -window root "$build/window-failed.png" 2>/dev/null || true; return 1; }
  xdotool windowfocus --sync "$standings" 2>/dev/null || true
  xdotool key Escape
  sleep 1
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --delay 200 alt+f x
  # The window asks before it quits; OK is the default button.
  local question
  question=$(wait_for_window '^QUIT$' 20) || { echo "File > Exit asked nothing." >&2; return 1; }
  xdotool windowfocus --sync "$question" 2>/dev/null || true
  xdotool key Return
  if ! wait_for_exit "$pid" 30; then
    import -window root "$build/window-failed.png" 2>/dev/null || true
    echo "The window did not close through File > Exit (picture: $build/window-failed.png)." >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  wait "$pid" || { echo "The window ended with an error." >&2; return 1; }
}
check_window 'C:\vt2-zip\'"$package"'\vt2-save-mixer.exe' "$build/window.png"
echo "The window from the ZIP loaded the save game from the registry and closed (picture: $build/window.png)."

step "the installer under Wine"
wineserver -w
user_dir=$(ls -d "$WINEPREFIX"/drive_c/users/*/ | grep -v '/Public/$' | head -n 1)
# What the prefix holds before: the files outside Windows' own folder, and the registry keys
# that name the program.
snapshot_files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
program_keys() {
  grep -ihE '^\[(.*vt2|Software\\\\Classes\\\\\.(reg|bin)(\]|\\))' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" |
    sed 's/ [0-9]*$//' | sort || true
}
snapshot_files >"$build/files-before.txt"
program_keys >"$build/keys-before.txt"
wine "$installer" /S
wineserver -w
installed="$user_dir/AppData/Local/Programs/Vt2 Save Mixer"
for f in vt2-save-mixer.exe vt2-save-tool.exe uninstall.exe Qt6Core.dll platforms/qwindows.dll HELP README.txt; do
  [ -e "$installed/$f" ] || { echo "The installer did not install $f into $installed." >&2; exit 1; }
done
[ -f "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vt2 Save Mixer.lnk" ] ||
  { echo "The installer made no Start menu entry." >&2; exit 1; }
# What the installer wrote under HKEY_CURRENT_USER, read from the prefix's own registry file (the
# server has written it out: wineserver -w above) rather than through reg.exe, which Wine has been
# seen to crash in a young prefix on a busy machine. True when KEY (below HKCU, backslashes single)
# exists and, with a VALUE name, holds that value.
user_key_has() {
  local key=${1//\\/\\\\} value=${2:-}
  # Through the environment: awk would read the backslashes of -v values as escapes.
  KEY="[${key,,}]" VALUE="${value,,}" awk '
    BEGIN { key = ENVIRON["KEY"]; value = ENVIRON["VALUE"] }
    /^\[/ { inside = (tolower($1) == key); if (inside && value == "") found = 1; next }
    inside && value != "" && index(tolower($0), "\"" value "\"=") == 1 { found = 1 }
    END { exit found ? 0 : 1 }' "$WINEPREFIX/user.reg"
}
user_key_has 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Vt2SaveMixer' UninstallString ||
  { echo "The installer made no entry in Apps and features." >&2; exit 1; }
for type in .reg .bin; do
  user_key_has "Software\\Classes\\$type\\OpenWithList\\vt2-save-mixer.exe" ||
    { echo "The program is not in \"Open with\" for $type files." >&2; exit 1; }
  # The type's default program is left alone: a .reg file's double click stays the merge.
  default=$(wine reg query "HKCU\\Software\\Classes\\$type" /ve 2>/dev/null | tr -d '\r' |
            sed -nE 's/^ *\(Default\) +REG_SZ +//p')
  if [ -n "$default" ] && [ "$default" != "(value not set)" ]; then
    echo "The installer made \"$default\" the default program for $type files." >&2
    exit 1
  fi
done
# The installed programs run: the tool keeps a copy of the value it overwrites (one of the
# player's own files), and the window loads the save game and closes.
(cd "$work/windows" && wine "$installed/vt2-save-tool.exe" registry save anna.bin --save --yes)
backups="$user_dir/AppData/Roaming/Vt2 Save Mixer/backups"
ls "$backups"/*.reg >/dev/null 2>&1 || { echo "No backup copy in $backups." >&2; exit 1; }
check_window 'C:\users\'"$(basename "$user_dir")"'\AppData\Local\Programs\Vt2 Save Mixer\vt2-save-mixer.exe' ""
wineserver -w
wine "$installed/uninstall.exe" /S
wineserver -w
snapshot_files >"$build/files-after.txt"
program_keys >"$build/keys-after.txt"
# Nothing new is left but the player's own files (the data folder with the backups) and settings.
left=$(comm -13 "$build/files-before.txt" "$build/files-after.txt" |
       grep -vE '^\./users/[^/]+/AppData/Roaming/Vt2 Save Mixer(/|$)' |
       grep -vE '^\./users/[^/]+/(Temp|AppData/Local/Temp)(/|$)' || true)
if [ -n "$left" ]; then
  echo "The uninstaller left behind:" >&2
  echo "$left" >&2
  exit 1
fi
left=$(comm -13 "$build/keys-before.txt" "$build/keys-after.txt" | grep -viE '^\[Software\\\\Vt2 Save Mixer' || true)
if [ -n "$left" ]; then
  echo "The uninstaller left registry keys behind:" >&2
  echo "$left" >&2
  exit 1
fi
ls "$backups"/*.reg >/dev/null 2>&1 || { echo "The uninstaller removed the player's backups." >&2; exit 1; }
echo "Installed, started and uninstalled silently; the player's backups stayed, nothing else was left."

step "the test programs under Wine"
# A prefix of their own, made afresh: the steps above left the game's keys, the installed program's
# settings and the player's backups in theirs. Its user folders (%USERPROFILE%, %APPDATA%,
# %LOCALAPPDATA%, the settings under HKCU) are the tests' home, as test-home is on Linux.
wineserver -k 2>/dev/null || true
export WINEPREFIX=$build/test-prefix
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
export WINEPATH=$build_winepath
# The surroundings pinned as on Linux: the time zone and language (above), no Qt setting of the
# host (above), and no host font but those the Linux tests see (Wine finds the host's fonts through
# fontconfig; its own fonts come with it).
unset LANGUAGE VT2_TEST_FONTS
if [ -f "$linux_build/test-fonts/dejavu.conf" ]; then
  export FONTCONFIG_FILE=$linux_build/test-fonts/dejavu.conf
  unset FONTCONFIG_PATH
fi
for program in "${gtest_programs[@]}"; do
  run_test_program "$app/tests/$program.exe"
done
# The widget tests on Qt's offscreen platform of Windows (the plugin beside Qt's DLLs), as on Linux.
# QtTest on Windows writes its lines to the debugger when no console is attached, unless told to
# write them out. Qt's offscreen platform there has no fontconfig: it reads the font files of one
# folder, which holds the two families of a font setup of the Linux tests, and each widget test
# makes the generic names of its theme these two (tests/ui/WindowsTestFonts.cpp).
# Makes the folder of a font setup: its name, the two families, the files' name patterns.
font_setup() {
  local name=$1 families=$2 dir=$build/test-fonts/$1 pattern
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  for pattern; do
    find /usr/share/fonts /usr/local/share/fonts -name "$pattern" -exec ln -sf {} "$dir/" \; 2>/dev/null || true
    ls "$dir"/$pattern >/dev/null 2>&1 ||
      { echo "The widget tests need the font files $pattern (scripts/setup.sh installs them)." >&2; exit 1; }
  done
  export WINEQT_QPA_FONTDIR="Z:$dir" VT2_TEST_FONTS="$families"
}
rm -rf "$build/test-fonts"
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
font_setup dejavu "DejaVu Sans,DejaVu Sans Mono" DejaVuSans.ttf 'DejaVuSans-*.ttf' 'DejaVuSansMono*.ttf'
for program in "${widget_programs[@]}"; do
  run_test_program "$app/tests/$program.exe"
done
# As on Linux (tests/CMakeLists.txt): the windows that must fit at 200% once more on screens scaled
# by two and with fonts twice as large, and the layout tests once more with each further font setup
# and at 200%. (The screen file's path has no drive letter: a colon would end the platform's
# option; Windows takes it on the current drive, Wine's Z:.)
for screen in scale-200 font-dpi-192; do
  export WINEQT_QPA_PLATFORM="offscreen:configfile=$root/tests/data/screens/$screen.json"
  for program in test_cmdln_help test_standings_window; do
    run_test_program "$app/tests/$program.exe" "${program}_$screen"
  done
done
layout_runs=("test_main_window everyTabAndFrameFitsTheWindow"
             "test_tracks_tab pageFitsTheTypeTabArea narrowerPageMovesFramesToMoreRows")
for setup in liberation noto scale-200 font-dpi-192; do
  export WINEQT_QPA_PLATFORM=offscreen
  font_setup dejavu "DejaVu Sans,DejaVu Sans Mono" DejaVuSans.ttf 'DejaVuSans-*.ttf' 'DejaVuSansMono*.ttf'
  case $setup in
    liberation) font_setup liberation "Liberation Sans,Liberation Mono" 'LiberationSans-*.ttf' 'LiberationMono-*.ttf' ;;
    noto) font_setup noto "DejaVu Sans,Noto Sans Mono" DejaVuSans.ttf 'DejaVuSans-*.ttf' 'NotoSansMono-*.ttf' ;;
    *) export WINEQT_QPA_PLATFORM="offscreen:configfile=$root/tests/data/screens/$setup.json" ;;
  esac
  for layout in "${layout_runs[@]}"; do
    read -ra words <<<"$layout"
    run_test_program "$app/tests/${words[0]}.exe" "${words[0]}_$setup" "${words[@]:1}"
  done
done
unset WINEQT_QPA_PLATFORM WINEQT_FORCE_STDERR_LOGGING WINEQT_QPA_FONTDIR VT2_TEST_FONTS
echo "Windows tests: $total_passed passed, $total_failed failed, $total_skipped skipped in $programs programs."
if ((${#crashed_programs[@]})); then
  echo "Crashed under Wine and run once more: ${crashed_programs[*]} (logs: $build/logs/*.crashed.log)."
fi
if ((${#failed_programs[@]})); then
  show_failed_programs
  echo "Windows test programs failed: ${failed_programs[*]} (output above)." >&2
  exit 1
fi

step "done"
echo "The Windows checks passed in $(( $(date +%s) - started )) s."
