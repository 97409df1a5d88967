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

# `folder BYTES`: an installed folder of that many bytes, in two files.
folder() {
  rm -rf "$work/Zuvar"
  mkdir "$work/Zuvar"
  head -c $(($1 - 1000)) /dev/zero >"$work/Zuvar/Zuvar.exe"
  head -c 1000 /dev/zero >"$work/Zuvar/Uninstall.exe"
}

registry() { # the entry's lines
  printf 'WINE REGISTRY Version 2\r\n\r\n'
  printf '[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Other] 1\r\n"DisplayName"="Zuvar"\r\n"EstimatedSize"=dword:000007d0\r\n\r\n'
  printf '[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zuvar] 1767000000\r\n#time=1d1\r\n'
  printf '%s\r\n' "$@"
  printf '\r\n[Software\\\\Other] 1\r\n"Publisher"="Else"\r\n'
}
# `entry KEY LINE`: the good entry with KEY's line replaced by LINE (none
# if LINE is empty), for a folder of 2,000 KiB.
entry() {
  local lines=() line
  for line in '"DisplayName"="Zuvar"' '"DisplayVersion"="1.2.3"' \
    '"Publisher"="The Zuvar developers"' '"EstimatedSize"=dword:000007d0'; do
    if [[ $line == "\"$1\"="* ]]; then
      [[ -z $2 ]] || lines+=("$2")
    else
      lines+=("$line")
    fi
  done
  registry "${lines[@]}" >"$work/system.reg"
}

# The sizes NSIS's GetSize gives, the folder's bytes divided by 1024 with
# the remainder dropped, pass, and so does a size rounded up.
# folder's bytes | EstimatedSize
while IFS='|' read -r bytes size; do
  folder "$bytes"
  entry EstimatedSize "\"EstimatedSize\"=$size"
  "$check" "$work/system.reg" 1.2.3 "$work/Zuvar" >"$work/log" 2>&1 ||
    { fail "the entry with $size for a folder of $bytes bytes does not pass:"; cat "$work/log"; }
done <<'CASES'
2048000|dword:000007d0
2048001|dword:000007d0
2048001|dword:000007d1
2049023|dword:000007d1
CASES

# folder's bytes | key | its line in the entry (none if empty) | what the check must say
while IFS='|' read -r bytes key line said; do
  folder "$bytes"
  entry "$key" "$line"
  refuses "$key as '$line', a folder of $bytes bytes" "$said" "$check" "$work/system.reg" 1.2.3 "$work/Zuvar"
done <<'CASES'
2048000|EstimatedSize||no EstimatedSize
2048000|EstimatedSize|"EstimatedSize"=dword:000003e8|EstimatedSize is 1000 KiB; the installed folder holds 2048000 bytes, so 2000 KiB (rounded down)
2048000|EstimatedSize|"EstimatedSize"=dword:000007cf|EstimatedSize is 1999 KiB; the installed folder holds 2048000 bytes, so 2000 KiB (rounded down)
2048000|EstimatedSize|"EstimatedSize"=dword:000007d1|EstimatedSize is 2001 KiB; the installed folder holds 2048000 bytes, so 2000 KiB (rounded down)
2048001|EstimatedSize|"EstimatedSize"=dword:000007d2|EstimatedSize is 2002 KiB; the installed folder holds 2048001 bytes, so 2000 KiB (rounded down) or 2001 KiB (rounded up)
2048000|EstimatedSize|"EstimatedSize"=dword:001f4000|EstimatedSize is 2048000 KiB; the installed folder holds 2048000 bytes
2048000|EstimatedSize|"EstimatedSize"="2000"|no EstimatedSize ("2000")
2048000|DisplayVersion|"DisplayVersion"="1.2.2"|DisplayVersion is "1.2.2", not "1.2.3"
2048000|DisplayVersion||no DisplayVersion (expected "1.2.3")
2048000|Publisher||no Publisher
2048000|DisplayName||no DisplayName (expected "Zuvar")
2048000|DisplayName|"DisplayName"="Zuvar 1.2.3"|DisplayName is "Zuvar 1.2.3", not "Zuvar"
2048000|DisplayName|"DisplayName"="zuvar"|DisplayName is "zuvar", not "Zuvar"
2048000|DisplayName|"DisplayName"=""|DisplayName is "", not "Zuvar"
CASES

# No entry at all.
printf 'WINE REGISTRY Version 2\r\n' >"$work/system.reg"
refuses "no entry" 'no entry for Zuvar' "$check" "$work/system.reg" 1.2.3 "$work/Zuvar"

finish uninstall_entry_test:
