#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the game and the tests
# still miss. Sourced by play.sh and test.sh.
set -euo pipefail

TAMBLY_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xdotool x11-utils x11-apps imagemagick
    # What the game needs at run time beyond its libraries: Wayland, Qt's own Russian texts.
    qt6-wayland qt6-translations-l10n
    # Installed-game tests and the Debian package: Wayland compositor, validators, packaging.
    weston xwayland desktop-file-utils appstream lintian dpkg-dev fakeroot python3
    # Fuzz targets: clang's libFuzzer with its sanitizers.
    clang-14 libclang-rt-14-dev
)

tambly_install_missing() {
    local missing=()
    for p in "${TAMBLY_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
