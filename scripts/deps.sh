#!/usr/bin/env bash
# Installs, from Debian's packages, whatever is still missing: play.sh asks for
# what the game needs to build and run, test.sh for that and what the tests,
# benchmarks and checks need besides. Sourced by play.sh and test.sh.
set -euo pipefail

TAMBLY_PLAY_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
    fonts-dejavu-core fonts-liberation2
    # The window manager's frame is asked for over X directly.
    libxcb1-dev
    # What the game needs at run time beyond its libraries: Wayland, Qt's own Russian texts.
    qt6-wayland qt6-translations-l10n
)

TAMBLY_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # End-to-end tests: their own X server, a real pointer, screenshots.
    xvfb xdotool x11-utils x11-apps imagemagick python3
    # A real window manager, whose frames the windows must make room for.
    openbox
    # The press-latency benchmark's probe: fake presses and the window's damage, over XCB.
    libxcb-xtest0-dev libxcb-damage0-dev
    # The screen reader's view in end-to-end tests: a private session bus and the accessibility bus.
    at-spi2-core python3-pyatspi dbus-x11
    # The screen reader itself, whose debug log shows what a blind player hears; speech goes
    # through the speech dispatcher to a synthesiser that has no sound device to reach.
    orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
    # Installed-game tests and the Debian package: Wayland compositor, validators, packaging.
    weston xwayland desktop-file-utils appstream lintian dpkg-dev fakeroot
    # Fuzz targets: clang's libFuzzer with its sanitizers.
    clang-14 libclang-rt-14-dev
    # The formatting check over the sources.
    clang-format-14
)

# Installs those of the given packages that are not installed yet.
tambly_install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
