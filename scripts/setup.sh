#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kivora need.
# Idempotent: installs only what is missing, running apt-get update once.
# Name real packages only: a name that another package merely provides is
# never reported as installed, so it would be "missing" on every run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev libxcb1-dev
  libsqlite3-dev zlib1g-dev libqrencode-dev libzxing-dev libical-dev
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-chi-sim tesseract-ocr-eng
  fonts-noto-cjk
  libgtest-dev libgmock-dev googletest libbenchmark-dev libxlsxwriter-dev
  xvfb xauth openbox
  python3 unzip zip poppler-utils zbar-tools sqlite3
  xdg-utils qt6-image-formats-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav gstreamer1.0-plugins-bad
  dbus-daemon python3-icalendar imagemagick
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
