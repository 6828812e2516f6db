#!/usr/bin/env bash
# Start-up time to the first shown window and resident memory after start, for
# the game (splash off) and for a minimal Qt Widgets program, in one run under
# a private Xvfb. Usage: bench/startup.sh <build dir> [runs]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-5}"
src="$(cd "$(dirname "$0")/.." && pwd)"
display=":97"
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null; cp "$work/stderr.log" /tmp/startup-stderr.log 2>/dev/null; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb

cp "$build/tambly" "$work/tambly"
printf '[Options]\r\nShowlogo=0\r\nSound=0\r\n' > "$work/kelvor.ini"
cp -r "$src/Data" "$work/Data"

measure() {  # name, title, command...
    local name="$1" title="$2"
    shift 2
    local total=0 rss=0
    for _ in $(seq "$runs"); do
        local start end pid
        start=$(date +%s%N)
        (cd "$work" && exec "$@") >/dev/null 2>>"$work/stderr.log" &
        pid=$!
        # Poll finely: xdotool's own --sync waits in half-second steps.
        until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.01; done
        end=$(date +%s%N)
        sleep 0.5
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
        kill "$pid"; wait "$pid" 2>/dev/null || true
        total=$((total + (end - start) / 1000000))
    done
    printf '%-28s start-up %5d ms (mean of %d)   resident %6d KiB\n' "$name" $((total / runs)) "$runs" "$rss"
}

measure "minimal Qt Widgets program" "minimal" "$build/bench/minimal_window"
measure "Тамбли (splash off)" "Тамбли 2.0 beta" "$work/tambly"
