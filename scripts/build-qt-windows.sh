#!/usr/bin/env bash
# Builds Qt for Windows (64-bit, MinGW-w64) from Debian's own qt6-base source, once per machine,
# into a cache folder: Core, Gui, Widgets, Test and Network with the windows and offscreen platform
# plugins and the Windows styles. Everything the program does not use is left out.
#
# Usage: scripts/build-qt-windows.sh            (prints the Qt folder on its last line)
# The folder is $VT2_QT_WINDOWS, or ~/.cache/vt2-save-mixer/qt-6.4.2-mingw64. A stamp written after
# the install names the version, the configure options and the compiler; a folder with the same
# stamp is taken as it is (a second run does nothing), anything else is built afresh. A build that
# stops halfway leaves no stamp, so it is never taken for a finished one; its build folder is kept
# beside the cache and the next run goes on from where it stopped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
prefix=${VT2_QT_WINDOWS:-$HOME/.cache/vt2-save-mixer/qt-$version-mingw64}
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
work=$prefix.work
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

options=(
  -release -shared -nomake examples -nomake tests
  -qt-host-path /usr -xplatform win32-g++
  # Modules and features the program does not use.
  -no-opengl -no-dbus -no-icu -no-openssl -no-feature-vulkan
  -no-feature-sql -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  -no-feature-pdf -no-feature-direct2d
  -no-feature-http -no-feature-dnslookup -no-feature-ssl -no-feature-networkdiskcache
  # Debian's source leaves out the tablet header the Windows plugin needs; the program uses no
  # tablet.
  -no-feature-tabletevent
  # Qt's bundled libraries: nothing is taken from the build machine.
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg -no-gif
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
stamp_text=$(printf 'qt %s\noptions %s\ncompiler %s\ntoolchain %s\n' "$version" "${options[*]}" \
             "$compiler" "$(sha256sum <"$toolchain" | cut -c1-16)")

if [ -f "$prefix/vt2-stamp.txt" ] && [ "$(cat "$prefix/vt2-stamp.txt")" = "$stamp_text" ]; then
  echo "Qt for Windows is ready (built before)."
  echo "$prefix"
  exit 0
fi
# A folder without this run's stamp is half built or built differently: it goes.
rm -rf "$prefix"
mkdir -p "$work"
# A build folder made with other options starts again.
if [ ! -f "$work/options.txt" ] || [ "$(cat "$work/options.txt")" != "$stamp_text" ]; then
  rm -rf "$work/build"
fi
printf '%s\n' "$stamp_text" >"$work/options.txt"
started=$(date +%s)

# Debian's source of the same Qt as the Linux build. The machine's apt sources list binary packages
# only; a deb-src twin of each of its entries, in folders of this build's own, serves one
# download without touching the system's apt state.
source_dir=$work/qtbase-everywhere-src-$version
if [ ! -f "$source_dir/configure" ]; then
  apt=$work/apt
  rm -rf "$apt" "$source_dir"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/download"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/parts/from-list.list"
  fi
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
               -o "Dir::State::Lists=$apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
               -o APT::Sandbox::User=root)
  echo "== Fetching Debian's qt6-base source"
  apt-get "${apt_options[@]}" -q update >/dev/null
  (cd "$apt/download" && apt-get "${apt_options[@]}" -q source --download-only qt6-base >/dev/null)
  tarball=$(ls "$apt/download"/qt6-base_"$version"*.orig.tar.xz | head -n 1)
  tar -xJf "$tarball" -C "$work"
  rm -rf "$apt"
fi
# Qt 6.4's DirectWrite font database exists only with Direct2D (its own platform plugin, which the
# program does not use), yet the Windows plugin asks for it with DirectWrite 3 alone and then does
# not link. It is only used when a player asks for it (fontengine=directwrite); the default GDI
# font database serves.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$source_dir/src/plugins/platforms/windows/qwindowsintegration.cpp"

echo "== Configuring Qt $version for Windows"
mkdir -p "$work/build"
cd "$work/build"
if [ ! -f build.ninja ]; then
  "$source_dir/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
fi
echo "== Building Qt $version for Windows ($jobs jobs)"
cmake --build . --parallel "$jobs" >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }
cmake --install . >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
# The stamp last: only a whole install has it.
printf '%s\n' "$stamp_text" >"$prefix/vt2-stamp.txt"
cd /
rm -rf "$work"
echo "Qt for Windows built in $(( ($(date +%s) - started) / 60 )) minutes."
echo "$prefix"
