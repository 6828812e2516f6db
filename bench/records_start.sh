#!/usr/bin/env bash
# The start with a 600,000-win records file against a three-win one, under a
# private Xvfb; the whole run has a deadline.
# Usage: bench/records_start.sh <build dir> [runs] [scales, e.g. 1,3]
set -euo pipefail
exec timeout 900 python3 "$(dirname "$0")/records_start.py" "$@"
