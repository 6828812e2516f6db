#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# project, then the rules once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the file readers' fuzz targets for a short
# while each (clang's libFuzzer, with both sanitizers), and last checks that
# the sources are formatted as .clang-format asks.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tambly_install_missing "${TAMBLY_PLAY_PACKAGES[@]}" "${TAMBLY_TEST_PACKAGES[@]}"
jobs="$(nproc)"

# Every option is given, so whatever play.sh left in the shared build
# directory, this builds the same.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTAMBLY_RULES_ONLY=OFF \
    -DTAMBLY_FUZZ=OFF -DTAMBLY_BENCH=ON -DTAMBLY_TOOLS=ON
cmake --build build -j"$jobs"
# The game speaks the player's language. Every test runs under the C locale
# (in UTF-8, as X needs for the Cyrillic window titles), which names no
# language, so the game keeps its own Russian; the session, the windows and the
# program run once more as a Russian player's desktop has it. The English runs
# set their language themselves.
unset LANGUAGE LC_ALL LC_MESSAGES
LANG=C.UTF-8 ctest --test-dir build --output-on-failure -j"$jobs"
LANG=ru_RU.UTF-8 ctest --test-dir build --output-on-failure -j"$jobs" -R '^(ui|windows|program)\.'

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTAMBLY_RULES_ONLY=ON \
    -DTAMBLY_FUZZ=OFF -DTAMBLY_BENCH=OFF -DTAMBLY_TOOLS=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTAMBLY_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure -j"$jobs"

scripts/check_format.sh
