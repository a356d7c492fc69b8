#!/usr/bin/env bash
# wine-run.sh PROGRAM.exe [args...]: runs a Windows program of the cross build
# under wine64, with the MinGW Qt and runtime DLLs on its search path, in the
# build's own Wine prefix. CTest uses it as the cross-compiling emulator, so
# `ctest` in build/windows runs every test program under Wine.
set -euo pipefail
source "$(dirname "$0")/env.sh"
export WINEPREFIX="${WINEPREFIX:-$korvo_win_build/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
path=""
for d in "${korvo_dll_dirs[@]}"; do
  # Wine's drive Z: is the Linux root.
  [ -d "$d" ] && path="${path:+$path;}Z:${d//\//\\}"
done
export WINEPATH="$path"
exec "$korvo_wine" "$@"
