#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts Zuvar on a virtual X display in a D-Bus session of its own, with the
# accessibility bus, and reads its window through AT-SPI (atspi_check.py).
#   scripts/atspi-check.sh PROGRAM
set -euo pipefail

here=$(dirname "$(realpath "$0")")

if [ "${1:-}" = --inside ]; then
  # On the display, in the session: the program, then the reader.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" &
  app=$!
  trap 'kill "$app" 2>/dev/null || true' EXIT
  timeout 120 /usr/bin/python3 "$here/atspi_check.py"
  exit
fi

program=$(realpath "$1")
exec timeout 180 dbus-run-session -- \
  xvfb-run -a -s "-screen 0 1400x900x24" "$here/atspi-check.sh" --inside "$program"
