#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every option that `vanexa-shred --help` lists appears in the manual page, and the page renders
# without a warning from man.
set -u
program=$1
page=$2
failures=0

# The troff source as plain text: font changes dropped, escaped hyphens made plain.
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$page")
options=$("$program" --help | grep -oE '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed 's/^[ ,]//' | sort -u)
[ -n "$options" ] || { echo "FAIL: no option found in --help"; exit 1; }
for option in $options; do
    if ! grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)" <<<"$text"; then
        echo "FAIL: $option is in --help but not in $page"
        failures=$((failures + 1))
    fi
done
echo "options checked: $(echo $options)"

if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: man warns about $page:"
        echo "$warnings"
        failures=$((failures + 1))
    fi
fi
[ "$failures" -eq 0 ]
