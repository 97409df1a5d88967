#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks Zuvar's entry in the list of installed programs, as the installer
# wrote it into a Wine prefix's registry: its name, version and publisher,
# and a size (EstimatedSize, KiB) within a tenth of the installed folder's.
#
#   windows/check-uninstall-entry.sh SYSTEM.REG VERSION INSTALLED-FOLDER
set -euo pipefail

registry=$1 version=$2 installed=$3
entry=$(awk '/^\[/ {inside = index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zuvar]") == 1}
             inside' "$registry")
faults=0
fault() { printf 'check-uninstall-entry: %s\n' "$*" >&2; faults=$((faults + 1)); }
value() { sed -n "s/^\"$1\"=//p" <<<"$entry" | tr -d '\r'; }

[[ -n $entry ]] || { fault "no entry for Zuvar in the list of installed programs"; exit 1; }
[[ $(value DisplayName) == '"Zuvar"' ]] || fault "DisplayName is $(value DisplayName)"
[[ $(value DisplayVersion) == "\"$version\"" ]] || fault "DisplayVersion is $(value DisplayVersion), not $version"
[[ -n $(value Publisher) ]] || fault "no Publisher"
size=$(value EstimatedSize)
if [[ $size =~ ^dword:([0-9a-f]{8})$ ]]; then
  kib=$((16#${BASH_REMATCH[1]}))
  folder=$(find "$installed" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
  ((kib * 10 >= folder * 9 && kib * 10 <= folder * 11)) ||
    fault "EstimatedSize is $kib KiB, the installed folder $folder KiB"
else
  fault "no EstimatedSize (${size:-none})"
fi
((faults == 0)) || exit 1
echo "check-uninstall-entry: Zuvar $version by $(value Publisher), $kib KiB"
