#!/usr/bin/env bash
# Installs mutter and kwin_x11 (some 170 packages, too many for every test
# run) and checks, keys only, that the records and About windows take the
# focus and close with Escape under each of openbox, mutter and kwin_x11.
# Usage: tests/e2e/other_window_managers.sh [build dir]   (build by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
tambly_install_missing mutter kwin-x11
build="${1:-build}"
out="$(mktemp -d)"
exec python3 tests/e2e/secondary_windows_focus.py "$build/tambly" . "$out"
