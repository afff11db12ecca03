#!/usr/bin/env bash
# Installs every Debian and npm package that building, running and testing Lexivo needs,
# on a fresh Debian 12 machine. Does nothing when all of them are there already.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

debian_packages=(
    # build
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
    libgl-dev libglx-dev libopengl-dev libvulkan-dev
    libxcb1-dev
    # the book's reader prints through libcups
    libcups2-dev
    # run: windows, printing (the CUPS print plugin ships in libqt6printsupport6)
    qt6-qpa-plugins libqt6webenginecore6-bin fonts-dejavu-core fonts-dejavu-extra
    # run: web and mail links go to the user's browser and mail program, and the book's reader
    # hands documents to the PDF viewer, through xdg-open (which needs `file` on a plain desktop)
    xdg-utils file
    # tests: a print scheduler, a sound server, a display for screenshots
    cups cups-client cups-bsd pulseaudio pulseaudio-utils
    xvfb xauth openbox x11-utils xdotool imagemagick poppler-utils
    # benchmarks
    hyperfine time
)

missing=()
for package in "${debian_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
# npm fetches the Flash player; Node.js may have come from elsewhere than Debian.
command -v npm >/dev/null || missing+=(nodejs npm)

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Flash player, pinned by package-lock.json.
if [ -f "$here/package-lock.json" ] && [ ! -d "$here/node_modules/@ruffle-rs/ruffle" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi
