#!/usr/bin/env bash
# sorvan-batch's flags: those its sources accept, those --help lists and those the manual
# page shows must be the same set.  usage: check_manual.sh SORVAN_BATCH MANPAGE.gz SRC_DIR
set -euo pipefail
batch="$1" page="$2" src="$3"
flags() { grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u; }
help=$("$batch" --help | flags)
# The manual's roff writes a minus as \-.
manual=$(zcat "$page" | sed 's/\\-/-/g' | flags)
source=$(grep -ohE '"--[a-z][a-z-]*[a-z]' "$src"/*.cpp | tr -d '"' | sort -u)
status=0
if [ "$help" != "$manual" ]; then
    echo "--help and the manual differ:"; diff <(echo "$help") <(echo "$manual") || true; status=1
fi
if [ "$help" != "$source" ]; then
    echo "--help and the flags the program reads differ:"; diff <(echo "$help") <(echo "$source") || true; status=1
fi
for section in 'EXIT STATUS' 'FILES'; do
    zcat "$page" | grep -q "^\.SH \"\?$section" || { echo "the manual has no $section section"; status=1; }
done
exit $status
