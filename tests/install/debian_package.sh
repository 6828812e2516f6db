#!/usr/bin/env bash
# The Debian packages that debian_build.sh made: lintian, pedantic, finds
# nothing in the source or the binary package; the build ran the project's
# tests; the game's package holds exactly its files, depends on what it needs
# and recommends what it can do without, is hardened, names the project's
# version (a pre-release sorting before its release), developer and places as
# CMakeLists.txt does, and its unpacked tree runs.
# Usage: debian_package.sh <dir of the packages> <version> <release> <maintainer> <home page>
set -uo pipefail
dir="$1"
version="$2"
release="$3"
maintainer="$4"
homepage="$5"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
deb="$dir/tambly_${version}_$(dpkg --print-architecture).deb"
changes="$dir/tambly_${version}_$(dpkg --print-architecture).changes"
[ -f "$deb" ] && [ -f "$changes" ] || { echo "FAIL: no $deb and $changes: run install.debian_build"; exit 1; }

source "$here/checks.sh"
field() { dpkg-deb -f "$deb" "$1"; }

# Errors, warnings and pedantic tags fail; informational ones (-I) are shown.
check "lintian --pedantic on the source and the binary" \
    lintian --pedantic -I --fail-on error,warning,pedantic "$changes"

check "version of the project" test "$(field Version)" = "$version"
# The release that follows a pre-release must be an upgrade from it.
if [ "$version" != "$release" ]; then
    check "$version sorts before $release" dpkg --compare-versions "$(field Version)" lt "$release"
fi
check "changelog names the project's version" \
    test "$(dpkg-parsechangelog -l "$dir/tambly/debian/changelog" -SVersion)" = "$version"
check "maintainer of the project" test "$(field Maintainer)" = "$maintainer"
check "changelog signed by the maintainer" \
    test "$(dpkg-parsechangelog -l "$dir/tambly/debian/changelog" -SMaintainer)" = "$maintainer"
check "copyright's contact" grep -qxF "Upstream-Contact: $maintainer" "$dir/tambly/debian/copyright"
check "copyright's source" grep -qxF "Source: $homepage" "$dir/tambly/debian/copyright"
check "home page" test "$(field Homepage)" = "$homepage"
check "section games" test "$(field Section)" = games

# The build ran the tests of the rules and of the file formats, and all passed.
for layer in game storage; do
    check "the build ran the $layer tests" \
        grep -Eq "Test +#[0-9]+: $layer\.[^ ]+ \.+ +Passed" "$dir/build.log"
done
check "the build's tests all passed" grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$dir/build.log"

# The package names in a field, without versions.
names() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'; }
export -f names
export deb
for dep in qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 libqt6widgets6 libqt6multimedia6; do
    check "depends on $dep" grep -qx "$dep" <(names Depends)
done
# The game runs without these: Xwayland stands in for the one, Qt's own
# English texts for the other.
for dep in qt6-wayland qt6-translations-l10n; do
    check "recommends $dep" grep -qx "$dep" <(names Recommends)
    check "does not depend on $dep" bash -c "! grep -qx $dep <(names Depends)"
done
# The sound module calls Qt Multimedia alone, not what Multimedia itself links.
for dep in libqt6network6 libglx0 libopengl0; do
    check "no dependency on $dep" bash -c "! dpkg-deb -f '$deb' Depends | tr ',' '\n' | grep -q '^ *$dep\b'"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
check "the package's files, no more and no fewer" \
    diff -u <(grep -v '^#' "$here/package_contents.txt") "$work/contents"

dpkg-deb -x "$deb" "$work/root"
metainfo="$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)"
check "metainfo's developer" grep -qF "<developer_name>${maintainer% <*}</developer_name>" "$metainfo"
check "metainfo's home page" grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo"
check "metainfo's release" grep -qF "<release version=\"$version\"" "$metainfo"
# The distribution's hardening: position-independent, read-only relocations
# bound at start, a stack protector and the fortified functions.
for elf in usr/games/tambly usr/lib/games/tambly/tambly_sound.so; do
    check "$elf bound now" bash -c "readelf -d '$work/root/$elf' | grep -Eq 'BIND_NOW|FLAGS_1.* NOW'"
    check "$elf with read-only relocations" bash -c "readelf -lW '$work/root/$elf' | grep -q GNU_RELRO"
    check "$elf position-independent" bash -c "readelf -hW '$work/root/$elf' | grep -q 'Type:.*DYN'"
done
check "stack protector" bash -c "readelf -sW --dyn-syms '$work/root/usr/games/tambly' | grep -q __stack_chk_fail"
check "fortified functions" bash -c "readelf -sW --dyn-syms '$work/root/usr/games/tambly' | grep -q '__[a-z]*_chk@'"

check "unpacked program answers --version" bash -c "env -i '$work/root/usr/games/tambly' --version | grep -q 'Тамбли 2.0 beta'"
check "unpacked tree holds the data folder" test -d "$work/root/usr/share/tambly/Sound"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
