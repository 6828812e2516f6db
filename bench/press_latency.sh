#!/usr/bin/env bash
# Press on a board cell to the first changed frame, under a private Xvfb at
# scales 1 and 3; the whole run has a deadline.
# Usage: bench/press_latency.sh <build dir> [presses]
set -euo pipefail
exec timeout 600 python3 "$(dirname "$0")/press_latency.py" "$@"
