#!/usr/bin/env bash
# Checks that every C++ source in the project is as clang-format leaves it under
# the project's .clang-format, and names each file and line that is not.
# With --fix, formats them in place instead. Run by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format-14}"

# The tracked sources in a clone; in an unpacked copy without git, every source
# outside the build directories.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi

if [ "${1:-}" = "--fix" ]; then
    "$clang_format" -i --style=file "${files[@]}"
    exit 0
fi
if ! "$clang_format" --dry-run -Werror --style=file "${files[@]}"; then
    echo "Sources differ from .clang-format (scripts/check_format.sh --fix formats them)." >&2
    exit 1
fi
echo "${#files[@]} sources formatted as .clang-format asks."
