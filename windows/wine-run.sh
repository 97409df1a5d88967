#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a Windows program of the build under Wine: CTest's emulator. Wine
# hands no QT_* variable to a Windows program, but hands WINEQT_* on as
# QT_*, so the tests' platform choice travels that way. The Wine prefix is
# the build's own (WINEPREFIX, else one beside this script's caller).
#
# Now and then, on a busy machine, Wine ends a program before it has run a
# line of its own: a failure with no output at all, which no test of ours
# gives (a test that fails says why). Such a start is reported and made
# once more; a program that fails having printed anything is not.
set -euo pipefail
while IFS='=' read -r name _; do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)
export WINEPREFIX=${WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

output=$(mktemp)
trap 'rm -f "$output"' EXIT
run() {
  status=0
  /usr/lib/wine/wine64 "$@" >"$output" 2>&1 || status=$?
}
run "$@"
if ((status != 0)) && [[ ! -s $output ]]; then
  echo "wine-run: ${1##*/} ended with status $status before printing anything; starting it once more" >&2
  run "$@"
fi
cat "$output"
exit "$status"
