#!/usr/bin/env bash
# The installed tree: the desktop entry and the AppStream metainfo pass their
# validators, every icon size and the manual page are there, and the installed
# program answers --help and --version in Russian without any display.
# Usage: installed_files.sh <cmake executable> <build dir>
set -uo pipefail
cmake="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
# Other tests install from the same build tree: keep this install's list.
cp "$build/install_manifest.txt" "$work/manifest"

source "$(dirname "$0")/checks.sh"

id=io.github.tambly.tambly
check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/$id.desktop"
check "one window per player" grep -qx 'X-GNOME-SingleWindow=true' "$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
# Pedantic hints leave the status at 0: nothing may be reported at all.
check "appstreamcli validate --pedantic reports nothing" bash -c \
    "out=\$(appstreamcli validate --pedantic --no-net '$metainfo') && ! grep -q '^[EWIP]:' <<<\"\$out\" || { echo \"\$out\"; false; }"
# Software centres show whether a game can be played without a mouse.
for control in keyboard pointing; do
    check "metainfo: played with $control" bash -c "sed -n '/<supports>/,/<\/supports>/p' '$metainfo' | grep -q '<control>$control</control>'"
done
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "icon ${size}px" bash -c "identify -format '%wx%h' '$png' | grep -qx '${size}x${size}'"
done
# The task bar's size is drawn pixel by pixel, not shrunk into a blur: its
# five colours and clear, nothing blended between them.
check "icon 16px on whole pixels" bash -c "[ \"\$(convert '$prefix/share/icons/hicolor/16x16/apps/$id.png' -format %k info:)\" -le 6 ]"
check "scalable icon" bash -c "grep -q '<svg' '$prefix/share/icons/hicolor/scalable/apps/$id.svg'"
check "sound module" test -f "$prefix/lib/games/tambly/tambly_sound.so"
check "manual page with the Russian ones" bash -c "zcat '$prefix/share/man/ru/man6/tambly.6.gz' | grep -q '^.TH TAMBLY 6'"
check "manual page with the English ones" bash -c "zcat '$prefix/share/man/man6/tambly.6.gz' | grep -q '^.SH DESCRIPTION'"
check "the Russian manual page is the Russian one" bash -c "zcat '$prefix/share/man/ru/man6/tambly.6.gz' | grep -q '^.SH ОПИСАНИЕ'"
# The two pages are one text in two languages: the same date, the same
# sections and paragraphs.
man_shape() {  # the date, and the count of each of the page's macros
    zcat "$1" | awk '/^\.TH/ {print $4} /^\.(SH|PP|TP)/ {print $1}' | sort | uniq -c
}
check "the manual pages alike in date and shape" \
    diff <(man_shape "$prefix/share/man/man6/tambly.6.gz") <(man_shape "$prefix/share/man/ru/man6/tambly.6.gz")
check "sound module names only what it calls" bash -c "! objdump -p '$prefix/lib/games/tambly/tambly_sound.so' | grep NEEDED | grep -E 'Network|GLX|OpenGL|Gui'"
check "sound cues" test -f "$prefix/share/tambly/Sound/Destroy.wav"

game="$prefix/games/tambly"
nodisplay=(env -i PATH=/usr/bin:/bin HOME="$work")
check "--help without a display" bash -c "$(printf '%q ' "${nodisplay[@]}" "$game") --help | grep -q '^Использование: tambly'"
check "--version without a display" bash -c "$(printf '%q ' "${nodisplay[@]}" "$game") --version | grep -q '^Тамбли 2.0 beta$'"
check "--help after other arguments" bash -c "$(printf '%q ' "${nodisplay[@]}" "$game") -x --help >/dev/null"
# A text that cannot be written is no success.
check "--help into a full device fails" bash -c "! $(printf '%q ' "${nodisplay[@]}" "$game") --help >/dev/full"

# The uninstall of docs/installing.md: nothing left, not even an empty folder.
check "manifest of this install" bash -c "grep -q '^$prefix/' '$work/manifest' && ! grep -qv '^$prefix/' '$work/manifest'"
check "uninstall" "$(dirname "$0")/../../scripts/uninstall.sh" "$work/manifest" "$prefix"
check "nothing left after the uninstall" bash -c "left=\$(find '$prefix' -mindepth 1); [ -z \"\$left\" ] || { echo \"\$left\"; false; }"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
