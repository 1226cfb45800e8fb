#!/bin/sh
# Fails when a text marked for translation in the sources has no English
# translation in translations/trainers_en.ts, or when the file still holds
# a text the sources no longer mark: lupdate refreshes a copy of the file
# from the sources, and every message of the copy must be finished.
#
#   tools/check-translations.sh LUPDATE
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 LUPDATE" >&2
    exit 2
fi
lupdate=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/translations/trainers_en.ts" "$work/trainers_en.ts"
find "$root/shell" "$root/bubble" "$root/selection" -name '*.cpp' -o -name '*.h' >"$work/sources"
"$lupdate" -silent -locations none -source-language ja -target-language en \
    @"$work/sources" -ts "$work/trainers_en.ts"

status=0
if grep -q 'type="unfinished"' "$work/trainers_en.ts"; then
    echo "check-translations: these texts have no English translation:" >&2
    grep -B1 'type="unfinished"' "$work/trainers_en.ts" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' >&2
    status=1
fi
if grep -q 'type="vanished"\|type="obsolete"' "$work/trainers_en.ts"; then
    echo "check-translations: translations/trainers_en.ts keeps texts no source marks:" >&2
    grep -B1 'type="vanished"\|type="obsolete"' "$work/trainers_en.ts" |
        sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' >&2
    status=1
fi
exit $status
