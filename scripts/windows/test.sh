#!/usr/bin/env bash
# Tests the Windows build under Wine (after scripts/windows/build.sh):
#   1. the test programs of the cross build (unit, component and interface
#      tiers, the in-process device simulator) through CTest, each under wine64;
#   2. end to end: korvo-devsim (the Linux FUSE simulator) mounted on a folder
#      that Wine shows as the removable drive K: labelled "ZIR", and the Windows
#      korvo-cli.exe from the user's folder against it: devices, info, dump-rom
#      (compared with the image), read-save / write-save --verify (compared with
#      the device's SRAM), flash --yes --verify then a dump (compared with the
#      image), update-firmware --yes (the device then names the carried
#      version), and a second program refused while a dump holds the device;
#   3. korvo.exe from the same folder under Xvfb and Wine, the simulated device on
#      K:: its window is found by its title and a screenshot is written
#      (build/windows/korvo-window.png), Wine drawing the title bar with the
#      program's icon; korvo.exe and korvo-cli.exe carry their icon and
#      version information;
#   4. installer: korvo-VERSION-setup.exe installs silently for the current
#      user; the installed korvo-cli.exe finds the simulated device on K: and,
#      from the Start menu's command prompt script, is on the PATH; the
#      shortcuts and the uninstall key are there; a save write makes a copy
#      under AppData; the silent uninstaller removes the program's folder,
#      the shortcuts and the key, and leaves that copy alone.
#
#   scripts/windows/test.sh [unit|e2e|window|installer]...   (default: all four)
#
# Exits 0 when everything ran and passed, 1 on a failure, 77 when the MinGW Qt
# or the Windows build is missing (nothing to test).
set -uo pipefail
source "$(dirname "$0")/env.sh"

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(unit e2e window installer)
build="$korvo_win_build"
version=$(sed -n 's/^project(KorvoDriver VERSION \([0-9.]*\).*/\1/p' "$korvo_repo/CMakeLists.txt")
dist="$build/dist/korvo-${version}-windows-x64"
if ! korvo_have_qt_mingw || [ ! -x "$dist/korvo-cli.exe" ]; then
  echo "SKIPPED: no Windows build (run scripts/windows/build-qt.sh, then scripts/windows/build.sh)"
  exit 77
fi
"$korvo_repo/scripts/ensure-packages.sh" wine64 fuse3 xvfb xdotool imagemagick icoutils

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine="$korvo_wine"
wineserver="$korvo_wineserver"
failures=()
stamp() { echo "[$(date -u +%H:%M:%S)] $*"; }
failed() { echo "FAIL: $*" >&2; failures+=("$*"); }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-wine.XXXXXX")
mnt="$work/ZIR"
mkdir "$mnt"
sim=""
stop_sim() {
  if [ -n "$sim" ] && kill -0 "$sim" 2>/dev/null; then
    kill -TERM "$sim" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$sim" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$sim" 2>/dev/null && kill -KILL "$sim" 2>/dev/null
    wait "$sim" 2>/dev/null
  fi
  sim=""
  if grep -qs " $mnt " /proc/self/mounts; then
    fusermount3 -u "$mnt" 2>/dev/null || fusermount3 -u -z "$mnt" 2>/dev/null
  fi
}
cleanup() {
  stop_sim
  rm -f "$WINEPREFIX/dosdevices/k:"
  "$wineserver" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The prefix: made once, reused.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  stamp "making the Wine prefix $WINEPREFIX"
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi

run_unit() {
  stamp "test programs under Wine (ctest in $build)"
  local start=$SECONDS
  # Every program, the window tier included, takes seconds under Wine; the
  # limit leaves room for Wine's slow first start (once 54 s for the second
  # program) and ends a program that does not exit.
  (cd "$build" && ctest --output-on-failure --timeout 60 -j1) >"$work/ctest.log" 2>&1
  local rc=$?
  cp "$work/ctest.log" "$build/ctest-wine.log"
  grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|tests failed|^The following|^\s+[0-9]+ - ' "$work/ctest.log"
  [ $rc -eq 0 ] || failed "ctest under Wine (log: $build/ctest-wine.log)"
  stamp "test programs: $((SECONDS - start)) s"
}

# The Linux simulator and the demo cartridge image, built for the host.
host_tools() {
  local host="$korvo_repo/build/windows-host"
  if [ ! -x "$host/sim/korvo-devsim" ] || [ ! -x "$host/sim/korvo-demo-rom" ] || [ -n "${KORVO_REBUILD_HOST:-}" ]; then
    stamp "building korvo-devsim and korvo-demo-rom for the host ($host)"
    cmake -S "$korvo_repo" -B "$host" -DCMAKE_BUILD_TYPE=Release -DKORVO_BUILD_TESTS=OFF -DKORVO_BUILD_BENCH=OFF \
      >"$work/host-configure.log" 2>&1 || { cat "$work/host-configure.log"; return 1; }
    cmake --build "$host" -j2 --target korvo-devsim korvo-demo-rom >"$work/host-build.log" 2>&1 ||
      { tail -30 "$work/host-build.log"; return 1; }
  fi
  devsim="$host/sim/korvo-devsim"
  demo_rom="$host/sim/korvo-demo-rom"
}

# start_sim [devsim options...]: mounts the simulator on $mnt with the label
# file, and makes K: the removable drive Wine shows for it.
start_sim() {
  "$devsim" "$mnt" --windows-label ZIR "$@" >"$work/devsim.out" 2>&1 &
  sim=$!
  for _ in $(seq 1 200); do
    [ -e "$mnt/K-DRIVER.DMP" ] && break
    kill -0 "$sim" 2>/dev/null || break
    sleep 0.05
  done
  [ -e "$mnt/K-DRIVER.DMP" ] || { cat "$work/devsim.out"; failed "korvo-devsim did not mount"; return 1; }
}

map_drive() {
  mkdir -p "$WINEPREFIX/dosdevices"
  ln -sfn "$mnt" "$WINEPREFIX/dosdevices/k:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v k: /t REG_SZ /d floppy /f >/dev/null 2>&1
  # Wine reads its drives when its server starts.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
}

# cli NAME args...: korvo-cli.exe from the user's folder ($cli_dir: the
# unpacked zip, or where the installer put it); stdout/stderr/rc in $work/NAME.*
cli_dir="$dist"
cli() {
  local name=$1
  shift
  local start=$SECONDS
  (cd "$cli_dir" && "$wine" ./korvo-cli.exe "$@" >"$work/$name.out" 2>"$work/$name.err")
  echo $? >"$work/$name.rc"
  {
    echo "\$ korvo-cli.exe $*   # exit $(cat "$work/$name.rc"), $((SECONDS - start)) s"
    sed 's/^/  /' "$work/$name.out"
    sed 's/^/  (stderr) /' "$work/$name.err" | tr -d '\r' | grep -v -E '^\s*\(stderr\)\s*$' | tail -n 12
  } | tr -d '\r' | tee -a "$build/e2e-wine-transcript.txt"
}
expect_rc() {  # expect_rc NAME WANTED
  [ "$(cat "$work/$1.rc")" -eq "$2" ] || failed "$1: exit code $(cat "$work/$1.rc"), expected $2"
}
expect_in() {  # expect_in FILE TEXT
  tr -d '\r' <"$1" | grep -qF -- "$2" || failed "\"$2\" not in $(basename "$1")"
}
winpath() { echo "Z:${1//\//\\}"; }

run_e2e() {
  stamp "end to end: korvo-cli.exe against korvo-devsim as the removable drive K: (ZIR)"
  local start=$SECONDS
  : >"$build/e2e-wine-transcript.txt"
  host_tools || { failed "host tools could not be built"; return; }
  map_drive
  "$demo_rom" "$work/demo.wsc" >/dev/null || { failed "korvo-demo-rom"; return; }

  # A cartridge with the demo ROM and 32 KB of SRAM.
  head -c 32768 /dev/urandom >"$work/device.sram"
  cp "$work/device.sram" "$work/sram-before.bin"
  head -c 32768 /dev/urandom >"$work/new.sav"
  start_sim --rom "$work/demo.wsc" --sram-size 32K --sram-file "$work/device.sram" || return
  cli devices devices
  expect_rc devices 0
  expect_in "$work/devices.out" "K:"
  expect_in "$work/devices.out" "Cartridge work would use K:."
  cli info info
  expect_rc info 0
  cli dump dump-rom "$(winpath "$work/dump.wsc")"
  expect_rc dump 0
  cmp "$work/demo.wsc" "$work/dump.wsc" && echo "  dump equals the image ($(stat -c %s "$work/dump.wsc") bytes)" ||
    failed "the dump differs from the image"
  cli readsave read-save "$(winpath "$work/read.sav")"
  expect_rc readsave 0
  cmp "$work/sram-before.bin" "$work/read.sav" && echo "  read-save equals the device's SRAM" ||
    failed "read-save differs from the device's SRAM"
  cli writesave write-save "$(winpath "$work/new.sav")" --verify --yes
  expect_rc writesave 0
  cli readback read-save "$(winpath "$work/back.sav")"
  expect_rc readback 0
  cmp "$work/new.sav" "$work/back.sav" && echo "  the save read back equals the one written" ||
    failed "the save read back differs from the one written"

  # One program per device: a second dump is refused while a first one runs.
  (cd "$dist" && "$wine" ./korvo-cli.exe dump-rom "$(winpath "$work/slow.wsc")" --size 128Mb \
     >/dev/null 2>"$work/first.err") &
  local first=$!
  for _ in $(seq 1 400); do
    grep -q '%\|bank\|Dump' "$work/first.err" 2>/dev/null && break
    sleep 0.05
  done
  cli second dump-rom "$(winpath "$work/second.wsc")"
  expect_rc second 1
  expect_in "$work/second.err" "The device is in use by another program (process "
  wait "$first"
  [ -e "$work/second.wsc" ] && failed "the refused dump created its output file"
  stop_sim
  cmp "$work/new.sav" "$work/device.sram" && echo "  the device's SRAM file holds the save written" ||
    failed "the device's SRAM file does not hold the save written"

  # An erased 4 MB flash cartridge: flash the demo image, verify, dump it back.
  start_sim --flash 20:CB --flash-size 4M --erase-ms 300 || return
  cli flash flash "$(winpath "$work/demo.wsc")" --yes --verify
  expect_rc flash 0
  grep -q 'Check error' "$work/flash.err" && failed "flash reported a check error"
  cli flashdump dump-rom "$(winpath "$work/flashed.wsc")" --size 4M
  expect_rc flashdump 0
  cmp "$work/demo.wsc" "$work/flashed.wsc" && echo "  flash then dump equals the image" ||
    failed "the dump after the flash differs from the image"
  stop_sim

  # A device with the previous firmware: the update ends at the carried version.
  start_sim --identity ZIV_ADI02_ZU300 || return
  cli before devices
  expect_in "$work/before.out" 'identity: "ZIV_ADI02_ZU300"'
  cli update update-firmware --yes
  expect_rc update 0
  expect_in "$work/update.err" "Firmware update successful."
  cli after devices
  expect_in "$work/after.out" 'identity: "ZIV_ADI02_ZU301"'
  stop_sim
  stamp "end to end: $((SECONDS - start)) s; transcript $build/e2e-wine-transcript.txt"
}

# resources EXE NAME: the program carries the icon (every size of the .ico,
# 16 to 256 px, under the name Qt's Windows platform takes for the windows'
# icon) and its version information.
resources() {
  local exe=$1 name=$2 listed strings sizes
  listed=$(wrestool -l "$exe" 2>&1)
  grep -q -- "--type=14 --name='IDI_ICON1'" <<<"$listed" || failed "$name has no icon IDI_ICON1: $listed"
  sizes=$(wrestool -x --type=14 --name=IDI_ICON1 "$exe" 2>/dev/null >"$work/$name.ico" &&
          icotool -l "$work/$name.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
  [ "$sizes" = "16 24 32 48 64 128 256 " ] || failed "$name's icon sizes: '$sizes'"
  strings=$(wrestool -x --raw --type=16 "$exe" 2>/dev/null | strings -el -n 3 | tr '\n' '|')
  for want in "ProductName|Korvo Driver" "FileVersion|$version" "ProductVersion|$version" \
              "OriginalFilename|$name" "LegalCopyright|Copyright (C) 2026 Korvo Driver developers" \
              "FileDescription|Korvo Driver"; do
    [[ "|$strings" == *"|$want"* ]] || failed "$name's version information lacks $want ($strings)"
  done
  echo "  $name: icon IDI_ICON1 at ${sizes% } px; version information: $(tr '|' ' ' <<<"$strings" | cut -c1-200)"
}

run_window() {
  stamp "korvo.exe under Xvfb and Wine"
  local start=$SECONDS
  local shot="$build/korvo-window.png"
  rm -f "$shot"
  resources "$dist/korvo.exe" korvo.exe
  resources "$dist/korvo-cli.exe" korvo-cli.exe
  # The window finds the simulated device on K:, as a user's would.
  host_tools || { failed "host tools could not be built"; return; }
  map_drive
  # Xvfb has no window manager: Wine draws the windows' frames and title bars
  # itself, as Windows does, with the program's icon.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  "$demo_rom" "$work/window.wsc" >/dev/null || { failed "korvo-demo-rom"; return; }
  start_sim --rom "$work/window.wsc" --sram-size 32K || return
  # A Wine server started without a display (by the commands above) has no
  # desktop to show windows on: the window starts a new one under Xvfb.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd "$1" && "$2" ./korvo.exe >"$3/window.out" 2>&1 &
    app=$!
    found=""
    for _ in $(seq 1 120); do
      found=$(xdotool search --name "Korvo" 2>/dev/null | head -n 1)
      [ -n "$found" ] && break
      sleep 0.5
    done
    [ -n "$found" ] && sleep 3  # let it draw
    import -window root "$4"
    echo "  window: ${found:-none}; title: $(xdotool getwindowname "$found" 2>/dev/null)"
    "$5" -k 2>/dev/null
    wait $app 2>/dev/null
    [ -n "$found" ]' _ "$dist" "$wine" "$work" "$shot" "$wineserver"
  local rc=$?
  stop_sim
  [ $rc -eq 0 ] || failed "no korvo window under Wine ($(tr -d '\r' <"$work/window.out" | tail -3))"
  [ -s "$shot" ] && echo "  screenshot: $shot" || failed "no screenshot"
  stamp "window: $((SECONDS - start)) s"
}

# wine_folder VARIABLE: a Windows folder variable of the prefix's user
# (LOCALAPPDATA, APPDATA) as a Linux path.
wine_folder() {
  local win
  win=$("$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  "$wine" winepath -u "$win" 2>/dev/null | tr -d '\r'
}

run_installer() {
  stamp "installer: silent install and uninstall under Wine"
  local start=$SECONDS
  local setup="$build/dist/korvo-${version}-setup.exe"
  [ -f "$setup" ] || { failed "no installer $setup (scripts/windows/build.sh makes it)"; return; }
  host_tools || { failed "host tools could not be built"; return; }
  local local_app_data app_data programs menu key copies
  local_app_data=$(wine_folder LOCALAPPDATA)
  app_data=$(wine_folder APPDATA)
  [ -d "$local_app_data" ] && [ -d "$app_data" ] ||
    { failed "the prefix's AppData folders ('$local_app_data', '$app_data')"; return; }
  programs="$local_app_data/Programs/Korvo Driver"
  menu="$app_data/Microsoft/Windows/Start Menu/Programs/Korvo Driver"
  key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvo Driver'
  copies="$local_app_data/korvo/save-backups"
  # What an earlier, interrupted run may have left.
  rm -rf "$programs" "$menu"
  "$wine" reg delete "$key" /f >/dev/null 2>&1

  "$wine" "$(winpath "$setup")" /S
  local rc=$?
  "$wineserver" -w
  echo "  \$ korvo-${version}-setup.exe /S   # exit $rc"
  [ $rc -eq 0 ] || failed "the installer ended with $rc"
  local f
  for f in korvo.exe korvo-cli.exe uninstall.exe korvo-prompt.cmd qt.conf LICENSE.txt Qt6Core.dll \
           platforms/qwindows.dll translations/rurevur_chs.qm; do
    [ -f "$programs/$f" ] || failed "not installed: $programs/$f"
  done
  [ "$(cd "$programs" && find . -type f ! -name uninstall.exe ! -name korvo-prompt.cmd | sort)" = \
    "$(cd "$dist" && find . -type f | sort)" ] || failed "the installed folder differs from the zip's"
  echo "  installed: $(cd "$programs" && find . -type f | wc -l) files in $programs"
  for f in "Korvo Driver.lnk" "Korvo Driver command prompt.lnk" "Uninstall Korvo Driver.lnk"; do
    [ -f "$menu/$f" ] && echo "  Start menu: $f" || failed "no Start-menu shortcut $menu/$f"
  done
  strings -el "$menu/Korvo Driver command prompt.lnk" | grep -q 'korvo-prompt.cmd' ||
    failed "the command prompt shortcut does not run korvo-prompt.cmd"
  "$wine" reg query "$key" 2>/dev/null | tr -d '\r' >"$work/key.txt"
  sed 's/^/  /' "$work/key.txt"
  local want
  for want in "DisplayName    REG_SZ    Korvo Driver" "DisplayVersion    REG_SZ    $version" \
              "Publisher    REG_SZ    Korvo Driver developers" "DisplayIcon    REG_SZ    " \
              "EstimatedSize    REG_DWORD    0x" "UninstallString    REG_SZ    " "QuietUninstallString    REG_SZ    "; do
    grep -qF -- "$want" "$work/key.txt" || failed "uninstall key: no \"$want\""
  done

  # The installed programs, against the simulated device on K:.
  "$demo_rom" "$work/installed.wsc" >/dev/null || { failed "korvo-demo-rom"; return; }
  head -c 32768 /dev/urandom >"$work/new.sav"
  start_sim --rom "$work/installed.wsc" --sram-size 32K --sram-file "$work/installed.sram" || return
  # K: for a Wine server started now: the one that ran the installer saw the
  # folder before the simulator was mounted on it, and keeps its empty label.
  map_drive
  cli_dir="$programs"
  cli installed-devices devices
  expect_rc installed-devices 0
  expect_in "$work/installed-devices.out" "Cartridge work would use K:."
  # The save write copies the cartridge's save into AppData first: the user's
  # copy, which the uninstaller must leave.
  cli installed-write write-save "$(winpath "$work/new.sav")" --yes
  expect_rc installed-write 0
  cli_dir="$dist"
  stop_sim
  local copy
  copy=$(ls -t "$copies"/* 2>/dev/null | head -n 1)  # this run's, the newest
  [ -n "$copy" ] && echo "  save copy: $copy" || failed "no save copy under $copies"
  [ -n "$copy" ] && cp "$copy" "$work/copy-before"
  # The command prompt of the Start menu: korvo-cli found on the PATH from
  # another folder.
  printf '@call "%%LOCALAPPDATA%%\\Programs\\Korvo Driver\\korvo-prompt.cmd"\r\n@korvo-cli --version\r\n' \
    >"$work/prompt-test.cmd"
  (cd "$work" && "$wine" cmd /c "$(winpath "$work/prompt-test.cmd")" >"$work/prompt.out" 2>&1)
  tr -d '\r' <"$work/prompt.out" | sed 's/^/  (prompt) /'
  expect_in "$work/prompt.out" "korvo-cli $version"

  # As the user's "Apps" runs it: the key's QuietUninstallString, a C: path.
  # (Through Z: and the prefix's dosdevices the uninstaller's copy is handed
  # a folder name with "c:" inside it, and removes nothing.)
  local uninstaller
  uninstaller=$(sed -n 's/.*QuietUninstallString    REG_SZ    "\([^"]*\)" \/S$/\1/p' "$work/key.txt")
  [ -n "$uninstaller" ] || { failed "no QuietUninstallString to run"; return; }
  "$wine" "$uninstaller" /S
  rc=$?
  "$wineserver" -w
  # The uninstaller runs from a copy of itself in TEMP (so that it can delete
  # uninstall.exe), which the command above does not wait for.
  local waited
  for waited in $(seq 1 120); do
    [ -e "$programs" ] || break
    sleep 0.5
  done
  echo "  \$ $uninstaller /S   # exit $rc; the folder went after $((waited / 2)) s"
  [ $rc -eq 0 ] || failed "the uninstaller ended with $rc"
  [ -e "$programs" ] && failed "the program folder is still there: $(cd "$programs" && find . | head)"
  [ -e "$menu" ] && failed "the Start-menu folder is still there"
  "$wine" reg query "$key" >/dev/null 2>&1 && failed "the uninstall key is still there"
  if [ -n "$copy" ]; then
    cmp -s "$copy" "$work/copy-before" && echo "  kept: $copy" || failed "the uninstaller removed or changed $copy"
  fi
  stamp "installer: $((SECONDS - start)) s"
}

for step in "${steps[@]}"; do
  case "$step" in
    unit) run_unit ;;
    e2e) run_e2e ;;
    window) run_window ;;
    installer) run_installer ;;
    *) echo "unknown step $step (unit, e2e, window, installer)" >&2; exit 2 ;;
  esac
done

if [ ${#failures[@]} -gt 0 ]; then
  echo "Windows tests: ${#failures[@]} failure(s):"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "Windows tests: all passed (${steps[*]})"
