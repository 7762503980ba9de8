#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Vanexa in build/ (extra arguments go to cmake's configure step).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$top" -B "$top/build" -DVANEXA_WERROR=$werror "$@" >/dev/null
cmake --build "$top/build" -j"$(nproc)"
