#!/usr/bin/env bash
# Installs the Debian 12 packages Tessarin needs to build, test and run,
# skipping those already present. Runs apt-get itself: as root, else through
# sudo when it is installed, else through su (which asks for root's password).
#   scripts/setup.sh [MORE_PACKAGES...]     (scripts/windows.sh adds its own)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev
  pkg-config libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libflint-dev libflint-arb-dev libcalcium-dev libantic-dev
  fonts-liberation xvfb xauth xclip
  at-spi2-core python3-pyatspi dbus-daemon dbus-x11
  desktop-file-utils appstream
  lintian dpkg-dev
  x11-utils xdotool imagemagick
  ccache clang-tidy clang-format openbox texlive-latex-base qt6-svg-dev devscripts
)
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    su -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${missing[*]} >/dev/null"
  fi
fi
