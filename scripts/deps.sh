#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# when any is missing. Needs root (apt-get) only when something is missing.
set -euo pipefail
packages=(
    cmake ninja-build g++ ccache pkg-config python3
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg-dev libuemf-dev
    emf2svg libwmf-bin gsfonts poppler-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth xdotool openbox x11-utils x11-apps xclip   # the desktop stage and xvfb-run
    locales                                         # its en_GB, en_US and de_DE, made by localedef
    cups cups-client                                # a private print server for the real-queue tests
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
