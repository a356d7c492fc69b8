#!/usr/bin/env bash
# Cross-builds Korvo Driver for 64-bit Windows: korvo.exe, korvo-cli.exe and the
# test programs, against the MinGW Qt that build-qt.sh made; then lays out the
# folder a Windows user runs from, zips it and makes the installer.
#
#   scripts/windows/build.sh [-jN]
#
# Build folder: build/windows (KORVO_WINDOWS_BUILD). The folder and the zip:
# build/windows/dist/korvo-VERSION-windows-x64{,.zip}, holding the programs, Qt's
# DLLs, the platform plugin (platforms/qwindows.dll) and the styles, qt.conf, the
# catalogues (translations/: ours and Qt's own), the MinGW runtime DLLs and the
# licence. The installer, build/windows/dist/korvo-VERSION-setup.exe (NSIS,
# packaging/windows/korvo.nsi), installs that folder for the current user.
set -euo pipefail
source "$(dirname "$0")/env.sh"

jobs=2
for a in "$@"; do
  case "$a" in
    -j*) jobs="${a#-j}" ;;
    *) echo "usage: $0 [-jN]" >&2; exit 2 ;;
  esac
done

stamp() { echo "[$(date -u +%H:%M:%S)] $*"; }

if ! korvo_have_qt_mingw; then
  echo "No MinGW Qt in $korvo_qt_mingw: run scripts/windows/build-qt.sh first (about 45 minutes)." >&2
  exit 1
fi
"$korvo_repo/scripts/ensure-packages.sh" g++-mingw-w64-x86-64-posix ninja-build libz-mingw-w64-dev \
  libgcrypt-mingw-w64-dev binutils-mingw-w64-x86-64 wine64 qt6-translations-l10n icoutils nsis

build="$korvo_win_build"
stamp "configuring $build"
# The emulator makes CTest run each test program under Wine (wine-run.sh).
cmake -G Ninja -S "$korvo_repo" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$korvo_qt_mingw/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$korvo_repo/scripts/windows/wine-run.sh" \
  -DKORVO_BUILD_DEVSIM=OFF -DKORVO_BUILD_BENCH=OFF -DKORVO_BUILD_TESTS=ON
stamp "building with -j$jobs"
cmake --build "$build" --parallel "$jobs"

# The folder a user runs from.
version=$(sed -n 's/^project(KorvoDriver VERSION \([0-9.]*\).*/\1/p' "$korvo_repo/CMakeLists.txt")
name="korvo-${version}-windows-x64"
dist="$build/dist/$name"
rm -rf "$dist" "$dist.zip"
mkdir -p "$dist/platforms" "$dist/styles" "$dist/translations"
cp "$build/src/app/korvo.exe" "$build/src/cli/korvo-cli.exe" "$dist/"
cp "$korvo_qt_mingw/plugins/platforms/qwindows.dll" "$dist/platforms/"
cp "$korvo_qt_mingw"/plugins/styles/*.dll "$dist/styles/" 2>/dev/null || true
# Ours: start-up takes the language from the catalogue beside korvo.exe: the
# English one lies there; Chinese and Japanese wait in translations/ (copy one
# up to switch). korvo-cli.exe finds the English one in either place.
cp "$build/translations/rurevur_en.qm" "$dist/"
cp "$build/translations/rurevur_en.qm" "$build/translations/rurevur_chs.qm" "$build/translations/rurevur_jpn.qm" \
  "$dist/translations/"
# Qt's own catalogues of the same two languages (standard buttons and dialogs),
# from the host's Qt of the same version; qt.conf points Qt at them.
qt_tr=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
for qm in qtbase_zh_CN.qm qtbase_ja.qm; do
  [ -f "$qt_tr/$qm" ] && cp "$qt_tr/$qm" "$dist/translations/"
done
printf '[Paths]\nPrefix = .\nTranslations = translations\nPlugins = .\n' >"$dist/qt.conf"
# The licence, with the line ends Notepad shows.
sed 's/$/\r/' "$korvo_repo/LICENSE" >"$dist/LICENSE.txt"

# Every DLL the programs and plugins import that one of the known folders
# holds, followed through the DLLs' own imports.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
find_dll() {
  local d
  for d in "${korvo_dll_dirs[@]}"; do
    [ -f "$d/$1" ] && { echo "$d/$1"; return 0; }
  done
  return 1
}
queue=("$dist"/*.exe "$dist"/platforms/*.dll "$dist"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  pe=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    [ -f "$dist/$dll" ] && continue
    if src=$(find_dll "$dll"); then
      cp "$src" "$dist/$dll"
      queue+=("$dist/$dll")
    fi
  done < <(imports "$pe")
done

(cd "$build/dist" && cmake -E tar cf "$name.zip" --format=zip "$name")
stamp "zip: $dist.zip"

# The installer (packaging/windows/korvo.nsi): the same folder, installed for
# the current user. Its lists of what to install and what to remove name
# every file and folder of the folder above.
setup="$build/dist/korvo-${version}-setup.exe"
files="$build/installer-files.nsh"
winrel() { local r=${1#./}; echo "${r//\//\\}"; }
{
  echo '!macro KorvoInstallFiles'
  while read -r d; do
    if [ "$d" = . ]; then echo '  SetOutPath "$INSTDIR"'; else echo "  SetOutPath \"\$INSTDIR\\$(winrel "$d")\""; fi
    find "$dist${d#.}" -maxdepth 1 -type f | LC_ALL=C sort | while read -r f; do echo "  File \"$f\""; done
  done < <(cd "$dist" && find . -type d | LC_ALL=C sort)
  echo '!macroend'
  echo '!macro KorvoRemoveFiles'
  (cd "$dist" && find . -type f | LC_ALL=C sort) | while read -r f; do echo "  Delete \"\$INSTDIR\\$(winrel "$f")\""; done
  (cd "$dist" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
    echo "  RMDir \"\$INSTDIR\\$(winrel "$d")\""
  done
  echo '!macroend'
} >"$files"
rm -f "$setup"
makensis -V2 -DVERSION="$version" -DFILES="$files" -DICON="$build/packaging/windows/korvo.ico" \
  -DLICENSE="$dist/LICENSE.txt" -DPROMPT="$korvo_repo/packaging/windows/korvo-prompt.cmd" -DOUTFILE="$setup" \
  "$korvo_repo/packaging/windows/korvo.nsi"
stamp "installer: $setup"
stamp "done: $dist, $dist.zip and $setup"
ls "$dist"
