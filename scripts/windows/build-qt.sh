#!/usr/bin/env bash
# Builds Qt 6 (qtbase: Core, Gui, Widgets, Test and the Windows platform plugin) for
# 64-bit Windows with MinGW-w64, from Debian's own qt6-base source package (the same
# 6.4.2 as the host's Qt, whose moc/rcc/uic the cross build uses).
#
#   scripts/windows/build-qt.sh [-jN]
#
# Result: ${KORVO_QT_MINGW:-~/.cache/korvo/qt-mingw} (lib/cmake/Qt6/qt.toolchain.cmake,
# bin/*.dll, plugins/). The source package goes to ${KORVO_APT_SRC:-~/.cache/korvo/apt-src},
# fetched through a private apt source list that leaves the machine's apt set-up alone.
# Each step is skipped when its result is already there, so the script can be re-run
# after an interruption. Takes about 45 minutes on two cores.
set -euo pipefail

jobs=2
for a in "$@"; do
  case "$a" in
    -j*) jobs="${a#-j}" ;;
    *) echo "usage: $0 [-jN]" >&2; exit 2 ;;
  esac
done

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
prefix="${KORVO_QT_MINGW:-$HOME/.cache/korvo/qt-mingw}"
aptsrc="${KORVO_APT_SRC:-$HOME/.cache/korvo/apt-src}"
work="${KORVO_QT_MINGW_WORK:-$HOME/.cache/korvo/qt-mingw-work}"

stamp() { echo "[$(date -u +%H:%M:%S)] $*"; }

# 1. Packages: the cross compiler, Ninja, the host Qt tools (moc/rcc/uic) of the same version.
"$repo/scripts/ensure-packages.sh" g++-mingw-w64-x86-64-posix ninja-build xz-utils

# 2. The source package, through a private source list on the machine's own Debian mirror.
mkdir -p "$aptsrc/lists/partial" "$aptsrc/cache/archives/partial" "$aptsrc/parts"
if ! ls "$aptsrc"/qt6-base_*.orig.tar.* >/dev/null 2>&1; then
  mirror="$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | grep -v security | head -n1)"
  mirror="${mirror:-http://deb.debian.org/debian}"
  cat > "$aptsrc/parts/src.sources" <<SRC
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$aptsrc/parts"
               -o "Dir::State::Lists=$aptsrc/lists" -o "Dir::Cache=$aptsrc/cache")
  stamp "fetching qt6-base source from $mirror"
  apt-get "${apt_private[@]}" update
  (cd "$aptsrc" && apt-get "${apt_private[@]}" source --download-only qt6-base)
fi
orig="$(ls "$aptsrc"/qt6-base_*.orig.tar.* | head -n1)"

# 3. Unpack (the upstream tarball only; Debian's packaging patches are for Linux).
src="$work/src"
if [ ! -f "$src/CMakeLists.txt" ]; then
  stamp "unpacking $(basename "$orig")"
  rm -rf "$src" && mkdir -p "$src"
  tar -xf "$orig" -C "$src" --strip-components=1
fi

# 4. Configure. The toolchain file is copied into the prefix because Qt's installed
# qt.toolchain.cmake refers back to it by path.
mkdir -p "$prefix"
cp "$repo/cmake/toolchains/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"
build="$work/build"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Run every time (quick once configured), so a changed option reaches an
# existing build folder.
# Qt 6.4.2 builds its DirectWrite 3 font database into Gui only with Direct2D,
# while the Windows platform plugin uses it whenever DirectWrite 3 is on: with
# Direct2D off, DirectWrite 3 must be off too (the plugin then uses GDI's fonts).
stamp "configuring"
cmake -G Ninja -S "$src" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  "${launcher[@]}" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_accessibility=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_opengl=ON -DINPUT_opengl=desktop \
  -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_directwrite3=OFF \
  -DINPUT_pcre=qt -DINPUT_zlib=qt -DINPUT_libpng=qt -DINPUT_libjpeg=qt \
  -DINPUT_freetype=qt -DINPUT_harfbuzz=qt

# 5. Build and install.
stamp "building with -j$jobs"
cmake --build "$build" --parallel "$jobs"
stamp "installing into $prefix"
cmake --install "$build"
stamp "done: $prefix/lib/cmake/Qt6/qt.toolchain.cmake"
