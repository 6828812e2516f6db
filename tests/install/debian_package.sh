#!/usr/bin/env bash
# The Debian package: cpack builds it, lintian finds no error and no warning in
# it, its fields are those of a game, and the unpacked tree runs.
# Usage: debian_package.sh <cpack executable> <build dir>
set -uo pipefail
cpack="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$(ls "$work"/tambly_*.deb)"

source "$(dirname "$0")/checks.sh"
field() { dpkg-deb -f "$deb" "$1"; }

check "lintian: no errors or warnings" lintian --fail-on error,warning "$deb"
check "section games" test "$(field Section)" = games
for dep in qt6-qpa-plugins qt6-wayland fonts-dejavu-core fonts-liberation2 qt6-translations-l10n libqt6widgets6 libqt6multimedia6; do
    check "depends on $dep" bash -c "dpkg-deb -f '$deb' Depends | tr ',' '\n' | grep -q '^ *$dep\b'"
done
# The sound module calls Qt Multimedia alone, not what Multimedia itself links.
for dep in libqt6network6 libglx0 libopengl0; do
    check "no dependency on $dep" bash -c "! dpkg-deb -f '$deb' Depends | tr ',' '\n' | grep -q '^ *$dep\b'"
done
check "Russian manual page" bash -c "dpkg-deb -c '$deb' | grep -q ' ./usr/share/man/ru/man6/tambly.6.gz$'"
dpkg-deb -x "$deb" "$work/root"
check "unpacked program answers --version" bash -c "env -i '$work/root/usr/games/tambly' --version | grep -q 'Тамбли 2.0 beta'"
check "unpacked tree holds the data folder" test -d "$work/root/usr/share/tambly/Sound"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
