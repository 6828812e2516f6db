#!/usr/bin/env bash
# Reproducible builds: the sources built a second time, from another copy at
# another path, later, with new file times, another time zone, locale and
# umask, give byte for byte the packages of the first build (install.debian_build).
# The second build is asked for no tests (nocheck), as a distribution may ask:
# it runs none, and the tests the first one ran leave no trace in its packages.
# Usage: reproducible_package.sh <source dir> <dir of the first build> <dir for the second>
set -uo pipefail
source_dir="$1"
first="$2"
second="$3"
here="$(cd "$(dirname "$0")" && pwd)"
ls "$first"/*.deb >/dev/null 2>&1 || { echo "FAIL: no packages in $first: run install.debian_build"; exit 1; }

(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
    "$here/debian_build.sh" "$source_dir" "$second" touch) \
    >/dev/null || { echo "FAIL: the second build (log in $second/build.log)"; exit 1; }

source "$here/checks.sh"
check "the build with nocheck ran no tests" bash -c "! grep -Eq 'tests passed|tests failed|BUILD_TESTING' '$second/build.log'"
# Shows what differs inside two packages: their control fields and files.
differences() {
    local a="$1" b="$2" work
    work="$(mktemp -d)"
    dpkg-deb -R "$a" "$work/a" && dpkg-deb -R "$b" "$work/b"
    diff -r "$work/a" "$work/b" | head -n 40
    diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") | head -n 40
    rm -rf "$work"
    return 1
}
for deb in "$first"/*.deb; do
    name="$(basename "$deb")"
    check "$name the same" bash -c "cmp '$deb' '$second/$name' || { $(declare -f differences); differences '$deb' '$second/$name'; }"
done
check "the same packages" diff <(cd "$first" && ls ./*.deb) <(cd "$second" && ls ./*.deb)

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
