#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tambly_install_missing "${TAMBLY_PLAY_PACKAGES[@]}"
# The game alone: a new build directory gets no tests, benchmarks or tools. In
# one ./test.sh has set up, they stay on (it installed what they need), so the
# two scripts share the directory without rebuilding each other's work.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAMBLY_RULES_ONLY=OFF -DTAMBLY_FUZZ=OFF
cmake --build build -j"$(nproc)" --target tambly
# The game finds its sounds, saved game and records in "Data" under the
# current directory, so it starts from here.
exec ./build/tambly
