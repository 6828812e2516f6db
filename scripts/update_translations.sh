#!/usr/bin/env bash
# Brings every catalogue (translations/*.ts) up to date with the texts in the
# sources: new texts come in unfinished, changed ones are marked unfinished,
# texts gone from the sources are dropped. Translate what is unfinished in Qt
# Linguist (linguist translations/tambly_en.ts) or by editing the file, and
# remove type="unfinished" from each finished translation.
#
#   scripts/update_translations.sh          update the catalogues in place
#   scripts/update_translations.sh --check  change nothing; fail when a catalogue
#                                           is out of date or holds an unfinished text,
#                                           or a Russian text in the sources bypasses
#                                           the catalogue (no tr() around it)
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=""
for candidate in lupdate /usr/lib/qt6/bin/lupdate "$(qtpaths6 --query QT_HOST_BINS 2>/dev/null)/lupdate"; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -version 2>&1 | grep -q ' 6\.'; then
        lupdate="$candidate"
        break
    fi
done
[ -n "$lupdate" ] || { echo "lupdate of Qt 6 not found (Debian: qt6-l10n-tools)" >&2; exit 2; }

# Every layer that may hold a text the player sees; the rules (game/) hold none.
sources=(storage ui windows program)

update() {  # update <ts file>
    # No source locations: a catalogue then changes only when a text does, not
    # when the code around it moves.
    # The headers are found as the build finds them: "ui/game_session.h".
    "$lupdate" -silent -locations none -no-obsolete -source-language ru_RU -I . \
        -extensions cpp,h "${sources[@]}" -ts "$1"
}

# The English catalogue is made here the first time; a new language starts by
# adding its empty file: touch translations/tambly_<language>.ts.
shopt -s nullglob
catalogues=(translations/*.ts)
[ ${#catalogues[@]} -gt 0 ] || catalogues=(translations/tambly_en.ts)

if [ "${1:-}" != "--check" ]; then
    for ts in "${catalogues[@]}"; do update "$ts"; done
    exit 0
fi

status=0
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for ts in "${catalogues[@]}"; do
    copy="$scratch/$(basename "$ts")"
    cp "$ts" "$copy"
    update "$copy"
    if ! diff -u "$ts" "$copy" >"$scratch/diff"; then
        echo "$ts is out of date with the sources; run scripts/update_translations.sh and translate:"
        cat "$scratch/diff"
        status=1
    fi
    if ! python3 scripts/untranslated_literals.py "$ts" "${sources[@]}"; then
        echo "Russian texts above do not go through the catalogue: wrap them in tr() or"
        echo "QCoreApplication::translate, then run scripts/update_translations.sh"
        status=1
    fi
    if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"\|<translation></translation>\|<numerusform></numerusform>' "$ts"; then
        echo "$ts holds texts without a finished translation (above)"
        status=1
    fi
done
exit $status
