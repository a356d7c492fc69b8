#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing: as root directly, otherwise through sudo, otherwise it prints
# the one apt-get line to run and stops.
set -euo pipefail

# lintian checks the built package in the install test. libxkbcommon-dev is
# what Qt6Gui's CMake package looks for (FindXKB): without it every configure
# prints "Could NOT find XKB", although nothing of ours needs it.
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  fuse3 libfuse3-dev libssl-dev zlib1g-dev qt6-translations-l10n
  dpkg-dev file desktop-file-utils man-db lintian
  libxkbcommon-dev
)
# Extra packages a caller may ask for (for example the demo's window check).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  as_root=(sudo)
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
