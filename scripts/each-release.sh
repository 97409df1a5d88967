#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a clean-machine test once for each Debian release, one after the
# other with ZUVAR_DEBIAN set, every release even when one fails, then names
# each outcome:
#   scripts/each-release.sh RELEASES COMMAND...
# RELEASES is a list such as "bookworm trixie" (make's DEBIAN_RELEASES).
# Exits 0 when every run passed, otherwise with the last failing status.
set -uo pipefail
(($# >= 2)) || { echo "usage: $0 'RELEASE...' COMMAND..." >&2; exit 2; }
read -ra releases <<<"$1"
shift
((${#releases[@]} > 0)) || { echo "$0: no release named" >&2; exit 2; }
outcomes=() status=0
for release in "${releases[@]}"; do
  ZUVAR_DEBIAN=$release "$@"
  run=$?
  if ((run == 0)); then
    outcomes+=("$release passed")
  else
    outcomes+=("$release FAILED (exit status $run)")
    status=$run
  fi
done
printf '\n%s on each release:\n' "${1##*/}"
printf '  %s\n' "${outcomes[@]}"
exit "$status"
