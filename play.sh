#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tambly_install_missing
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target tambly
# The game finds its sounds, saved game and records in "Data" under the
# current directory, so it starts from here.
exec ./build/tambly
