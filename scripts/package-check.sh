#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, checks the desktop entry,
# the AppStream metainfo and the package with their standard validators, then unpacks the
# package into a temporary folder and runs the unpacked programs from there: vt2-save-tool on a
# mix, and the window (offscreen) asked for its help document, which its help window must find the
# installed way, in the package's shared data folder.
#   scripts/package-check.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app_id=org.example.vt2_save_mixer

echo "-- package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends

echo "-- validators"
desktop-file-validate "packaging/$app_id.desktop"
appstreamcli validate --no-net --explain "$build/packaging/$app_id.metainfo.xml"
lintian --fail-on error "$deb"

echo "-- the unpacked programs"
root=$(cd "$(mktemp -d)" && pwd -P)  # as the program sees its own folder: no symbolic links
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
tool="$root/usr/bin/vt2-save-tool"
"$tool" --version
head -c 8724 /dev/zero > "$root/one.bin"
head -c 8724 /dev/zero > "$root/two.bin"
(cd "$root" && "$tool" mix one.bin two.bin -o mixed.reg && head -c 8 mixed.reg | grep -q REGEDIT4)
man -l "$root/usr/share/man/man1/vt2-save-tool.1.gz" 2>/dev/null | grep -q "standings SAVE"
man -l "$root/usr/share/man/man1/vt2-save-tool.1.gz" 2>/dev/null | grep -q "JSON example (standings"
# The shell completion where each shell looks; bash's completes from the unpacked file.
for f in bash-completion/completions/vt2-save-tool zsh/vendor-completions/_vt2-save-tool \
         fish/vendor_completions.d/vt2-save-tool.fish; do
  [ -s "$root/usr/share/$f" ] || { echo "Missing from the package: /usr/share/$f" >&2; exit 1; }
done
bash --norc --noprofile -c 'source "$0"; COMP_WORDS=(vt2-save-tool mi); COMP_CWORD=1; _vt2_save_tool; [ "${COMPREPLY[*]}" = mix ]' \
  "$root/usr/share/bash-completion/completions/vt2-save-tool"

# The window asked for its help at start-up (/htmhelp) shows the document in its own help window;
# with the help's logging on it names the document it shows on stderr.
(cd "$root" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="vt2.help.info=true" \
   QT_MESSAGE_PATTERN="%{category}: %{message}" timeout 20 \
   "$root/usr/bin/vt2-save-mixer" /htmhelp >/dev/null 2>"$root/window.err" & echo $! > "$root/window.pid")
expected="Help document shown: $root/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm"
for _ in $(seq 100); do
  grep -q "Help document" "$root/window.err" 2>/dev/null && break
  sleep 0.2
done
kill "$(cat "$root/window.pid")" 2>/dev/null || true
if ! grep -qxF "vt2.help: $expected" "$root/window.err"; then
  echo "The unpacked window did not show its help from \"$root/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm\":" >&2
  cat "$root/window.err" >&2
  exit 1
fi
[ -s "$root/usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm" ]
echo "Package checked: $deb"
