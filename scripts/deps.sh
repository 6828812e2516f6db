#!/usr/bin/env bash
# Installs, from Debian's packages, whatever is still missing: play.sh asks for
# what the game needs to build and run, test.sh for that and what the tests,
# benchmarks and checks need besides. Sourced by play.sh and test.sh.
set -euo pipefail

# The names in one field of debian/control ("Build-Depends" of the source,
# "Depends" or "Recommends" of the game's package): versions, architectures and alternatives
# after the first are dropped, and so are substitutions such as
# ${shlibs:Depends}. With "checks", only the names marked <!nocheck> (needed
# by the build's own checks); without it, only the others.
tambly_control_field() {
    local field="$1" which="${2:-build}"
    local control
    control="$(dirname "${BASH_SOURCE[0]}")/../debian/control"
    # A field runs from its name to the next line that does not start with a blank.
    sed -n "/^$field:/,/^[^ ]/{/^$field:/{s/^$field://;p;d};/^ /p}" "$control" |
        tr ',' '\n' | sed 's/|.*//; s/^ *//; s/ *$//' |
        while read -r entry; do
            [ -n "$entry" ] || continue
            case "$entry" in '${'*) continue ;; esac
            if [[ "$entry" == *'<!nocheck>'* ]]; then
                [ "$which" = checks ] || continue
            else
                [ "$which" = build ] || continue
            fi
            echo "${entry%% *}"
        done
}

[ -f "$(dirname "${BASH_SOURCE[0]}")/../debian/control" ] ||
    { echo "deps.sh: debian/control, which lists the packages, is missing" >&2; return 1; }

# The game's build dependencies and what it needs and recommends at run time,
# as the package names them, besides the compiler (build-essential, which the
# package takes for granted). debhelper only builds the package, which test.sh
# does. The recommended ones are installed too: apt-get is told to leave
# recommendations out, and the tests play on Wayland and in Russian.
mapfile -t TAMBLY_PLAY_PACKAGES < <(
    echo make
    echo g++
    tambly_control_field Build-Depends | grep -vx 'debhelper-compat'
    tambly_control_field Depends
    tambly_control_field Recommends
)

TAMBLY_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # End-to-end tests: their own X server, a real pointer, screenshots.
    xvfb xdotool x11-utils x11-apps imagemagick python3
    # A real window manager, whose frames the windows must make room for.
    openbox
    # The press-latency benchmark's probe: fake presses and the window's damage, over XCB.
    libxcb-xtest0-dev libxcb-damage0-dev
    # The start-up benchmark's instruction counts, which other load on the machine does not move.
    valgrind
    # The screen reader's view in end-to-end tests: a private session bus and the accessibility bus.
    at-spi2-core python3-pyatspi dbus-x11
    # The screen reader itself, whose debug log shows what a blind player hears; speech goes
    # through the speech dispatcher to a synthesiser that has no sound device to reach.
    orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
    # Installed-game tests: a Wayland compositor.
    weston xwayland
    # The Debian package: built, checked and tested as installed.
    debhelper dpkg-dev fakeroot lintian autopkgtest
    # Fuzz targets: clang's libFuzzer with its sanitizers.
    clang-14 libclang-rt-14-dev
    # The formatting check over the sources.
    clang-format-14
)
# What the package's build runs to check itself (the desktop entry's and the
# metainfo's validators).
mapfile -t -O "${#TAMBLY_TEST_PACKAGES[@]}" TAMBLY_TEST_PACKAGES < <(tambly_control_field Build-Depends checks)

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
