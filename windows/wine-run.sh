#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a Windows program of the build under Wine: CTest's emulator. Wine
# hands no QT_* variable to a Windows program, but hands WINEQT_* on as
# QT_*, so the tests' platform choice travels that way. The Wine prefix is
# the build's own (WINEPREFIX, else one beside this script's caller).
set -euo pipefail
while IFS='=' read -r name _; do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)
export WINEPREFIX=${WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"
