#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The check of Zuvar's entry in the list of installed programs, against
# registries written as Wine writes them: the entry as the installer makes
# it passes, and each fault of the entry fails and is named.
#   uninstall_entry_test.sh path/to/check-uninstall-entry.sh
set -euo pipefail
check=$1
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"

# An installed folder of 2,000 KiB.
mkdir "$work/Zuvar"
head -c $((2000 * 1024)) /dev/zero >"$work/Zuvar/Zuvar.exe"

registry() { # the entry's lines
  printf 'WINE REGISTRY Version 2\r\n\r\n'
  printf '[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Other] 1\r\n"EstimatedSize"=dword:000007d0\r\n\r\n'
  printf '[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zuvar] 1767000000\r\n#time=1d1\r\n'
  printf '%s\r\n' "$@"
  printf '\r\n[Software\\\\Other] 1\r\n"Publisher"="Else"\r\n'
}
good=('"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.3"' '"Publisher"="The Zuvar developers"'
      '"EstimatedSize"=dword:000007d0')

registry "${good[@]}" >"$work/system.reg"
"$check" "$work/system.reg" 1.2.3 "$work/Zuvar" >"$work/log" 2>&1 ||
  { fail "the entry as installed does not pass:"; cat "$work/log"; }

# entry lines | what the check must say
while IFS='|' read -r lines said; do
  eval "entry=($lines)"
  registry "${entry[@]}" >"$work/system.reg"
  refuses "$lines" "$said" "$check" "$work/system.reg" 1.2.3 "$work/Zuvar"
done <<'CASES'
'"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.3"' '"Publisher"="The Zuvar developers"'|no EstimatedSize
'"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.3"' '"Publisher"="The Zuvar developers"' '"EstimatedSize"=dword:000003e8'|EstimatedSize is 1000 KiB, the installed folder 2000 KiB
'"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.2"' '"Publisher"="The Zuvar developers"' '"EstimatedSize"=dword:000007d0'|DisplayVersion is "1.2.2", not 1.2.3
'"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.3"' '"EstimatedSize"=dword:000007d0'|no Publisher
CASES

# No entry at all.
printf 'WINE REGISTRY Version 2\r\n' >"$work/system.reg"
refuses "no entry" 'no entry for Zuvar' "$check" "$work/system.reg" 1.2.3 "$work/Zuvar"

finish uninstall_entry_test:
