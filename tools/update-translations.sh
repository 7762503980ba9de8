#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the desktop program's .ts files up to date with the texts in the sources: new texts
# arrive unfinished (the translation test then fails until they are translated), texts gone from
# the sources are dropped. vanexa-shred is not translated, so only the desktop side is read.
#
#   tools/update-translations.sh [TS-FOLDER]     (default: translations/)
#
# LUPDATE names the tool when it is not /usr/lib/qt6/bin/lupdate (Debian's qt6-l10n-tools).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath "${1:-$top/translations}")
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$top"
# No source locations: a moved line does not churn every .ts file.
"$lupdate" -silent -no-obsolete -locations none -I src -I res \
    src/app/ui src/browser/ui src/queue/ui src/shell/ui src/framework src/skin src/ui res \
    -ts "$folder"/vanexa_*.ts 2> >(grep -v 'Qualifying with unknown namespace/class ::std' >&2)
