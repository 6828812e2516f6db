#!/usr/bin/env bash
# Takes back a `cmake --install`: removes the files its manifest lists, then
# each folder that held them and is empty now, and its parents while they are
# empty too, up to the install prefix (which stays). CMake ends the manifest
# without a line break, so its last line is read on its own.
# Usage: scripts/uninstall.sh <install_manifest.txt> <prefix>
set -euo pipefail
manifest="$1"
prefix="$(realpath -m "$2")"
while IFS= read -r file || [ -n "$file" ]; do
    rm -f "$file"
done <"$manifest"
while IFS= read -r file || [ -n "$file" ]; do
    dir="$(dirname "$(realpath -m "$file")")"
    while [ "$dir" != "$prefix" ] && [ "${dir#"$prefix"/}" != "$dir" ] &&
        rmdir "$dir" 2>/dev/null; do
        dir="$(dirname "$dir")"
    done
done <"$manifest"
