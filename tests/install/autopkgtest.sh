#!/usr/bin/env bash
# autopkgtest on this machine (the null testbed): it installs the package that
# install.debian_build made, runs debian/tests against the installed game,
# and the package is purged afterwards, so the machine keeps the packages it
# had. It needs root to install, and a machine where no other copy of the
# game is installed; otherwise it is skipped (status 77).
# Usage: autopkgtest.sh <dir of the packages>
set -uo pipefail
dir="$1"
deb="$(ls "$dir"/tambly_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "FAIL: no package in $dir: run install.debian_build"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: autopkgtest installs the package, which needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' tambly 2>/dev/null | grep -q installed; then
    echo "skipped: a tambly package is installed here already, and would be replaced"
    exit 77
fi

installed() { dpkg-query -W -f='${binary:Package} ${Version} ${Status}\n' | sort; }
before="$(installed)"
purge() {
    DEBIAN_FRONTEND=noninteractive dpkg --purge tambly >/dev/null 2>&1
}
trap purge EXIT

log="$(mktemp)"
autopkgtest --no-built-binaries "$deb" "$dir/tambly" -- null >"$log" 2>&1
status=$?
purge
after="$(installed)"
failed=0
if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "FAIL: autopkgtest ended with status $status"
    failed=1
else
    grep -E '^installed-game ' "$log" | sort -u
fi
if [ "$before" != "$after" ]; then
    echo "FAIL: the installed packages changed:"
    diff <(echo "$before") <(echo "$after")
    failed=1
fi
rm -f "$log"
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"
