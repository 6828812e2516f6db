#!/usr/bin/env bash
# Builds the Debian source and binary packages the way a distribution does,
# from a copy of the sources at <dir>/tambly (dpkg-buildpackage leaves its
# files beside it, in <dir>). The copy holds what git tracks or would track,
# so build folders and a player's files in the checkout stay out; its files
# keep their times unless "touch" asks for new ones.
# Usage: debian_build.sh <source dir> <dir> [touch]
set -euo pipefail
source_dir="$1"
dir="$2"
touch_files="${3:-}"

rm -rf "$dir"
mkdir -p "$dir/tambly"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files, without those deleted from the work tree.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
        tar -C "$source_dir" --null --no-recursion -T - -cf - | tar -C "$dir/tambly" -xf -
else
    tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' --exclude='./debian/tambly' \
        --exclude='./debian/.debhelper' --exclude=__pycache__ --exclude='./Data/*.sav' \
        --exclude='./Data/*.lock' --exclude=kelvor.ini -cf - . | tar -C "$dir/tambly" -xf -
fi
[ -z "$touch_files" ] || find "$dir/tambly" -exec touch {} +

# The compiler runs for real (no compiler cache), on every core.
cd "$dir/tambly"
if ! env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
        dpkg-buildpackage -us -uc -J"$(nproc)" >"$dir/build.log" 2>&1; then
    tail -n 60 "$dir/build.log"
    echo "FAIL: dpkg-buildpackage (the whole log is $dir/build.log)"
    exit 1
fi
# The build's own folder is large and no longer needed: the packages and the
# sources (whose debian/tests autopkgtest runs) stay.
rm -rf "$dir"/tambly/obj-*
ls "$dir"/*.deb "$dir"/*.dsc
