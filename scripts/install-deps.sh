#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Auswahlwerk need.
# Safe to run again; never asks questions.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-l10n-tools libqt6opengl6-dev qt6-translations-l10n
    qt6-qpa-plugins libgl-dev
    libsqlite3-dev libsqlitecpp-dev libxlsxwriter-dev libzip-dev libfreexl-dev
    libqpdf-dev qpdf fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra poppler-utils
    libgtest-dev libgmock-dev libbenchmark-dev sqlite3 python3
    xdg-utils shared-mime-info desktop-file-utils appstream xvfb xauth dpkg-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
