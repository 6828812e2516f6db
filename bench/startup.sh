#!/usr/bin/env bash
# Start-up time and resident memory of the game against a minimal Qt Widgets
# program, as two ratios, under a private Xvfb; the whole run has a deadline.
# Usage: bench/startup.sh <build dir> [runs]
set -euo pipefail
exec timeout 600 python3 "$(dirname "$0")/startup.py" "$@"
