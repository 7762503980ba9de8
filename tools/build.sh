#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Vanexa in build/ (extra arguments go to cmake's configure step).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cd "$top"
# The dev preset (CMakePresets.json), with warnings as errors only in CI.
cmake --preset dev -DVANEXA_WERROR=$werror "$@" >/dev/null
cmake --build --preset dev -j"$(nproc)"
