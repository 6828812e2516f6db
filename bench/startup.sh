#!/usr/bin/env bash
# Start-up CPU time, time to the first window and resident memory of the game
# against a minimal Qt Widgets program, under a private Xvfb, and the idle
# game's wake-ups; the whole run has a deadline.
# Usage: bench/startup.sh <build dir> [runs]
set -euo pipefail
exec timeout 600 python3 "$(dirname "$0")/startup.py" "$@"
