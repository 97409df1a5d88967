#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks Zuvar's entry in the list of installed programs, as the installer
# wrote it into a Wine prefix's registry: the name the list shows (Zuvar,
# as installer.nsi writes it), the version, a publisher, and the size
# (EstimatedSize, KiB). The installer takes the size from the installed
# folder with NSIS's GetSize, which sums the bytes of its files and divides
# by 1024 dropping the remainder; so the entry must be the folder's size
# in KiB rounded down, or at most rounded up: anything else, larger or
# smaller, is not the folder's size.
#
#   windows/check-uninstall-entry.sh SYSTEM.REG VERSION INSTALLED-FOLDER
set -euo pipefail

registry=$1 version=$2 installed=$3
readonly name=Zuvar
entry=$(awk '/^\[/ {inside = index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zuvar]") == 1}
             inside' "$registry")
faults=0
fault() { printf 'check-uninstall-entry: %s\n' "$*" >&2; faults=$((faults + 1)); }
value() { sed -n "s/^\"$1\"=//p" <<<"$entry" | tr -d '\r'; }
# `string KEY EXPECTED`: the entry's string value KEY is EXPECTED.
string() {
  local got
  got=$(value "$1")
  if [[ -z $got ]]; then
    fault "no $1 (expected \"$2\")"
  elif [[ $got != "\"$2\"" ]]; then
    fault "$1 is $got, not \"$2\""
  fi
}

[[ -n $entry ]] || { fault "no entry for Zuvar in the list of installed programs"; exit 1; }
string DisplayName "$name"
string DisplayVersion "$version"
[[ -n $(value Publisher) ]] || fault "no Publisher"
size=$(value EstimatedSize)
if [[ $size =~ ^dword:([0-9a-f]{8})$ ]]; then
  kib=$((16#${BASH_REMATCH[1]}))
  bytes=$(find "$installed" -type f -printf '%s\n' | awk '{ bytes += $1 } END { printf "%d", bytes }')
  least=$((bytes / 1024)) most=$(((bytes + 1023) / 1024))
  ((kib >= least && kib <= most)) ||
    fault "EstimatedSize is $kib KiB; the installed folder holds $bytes bytes, so $least KiB (rounded down)$( ((most > least)) && echo " or $most KiB (rounded up)")"
else
  fault "no EstimatedSize (${size:-none})"
fi
((faults == 0)) || exit 1
echo "check-uninstall-entry: $name $version by $(value Publisher), $kib KiB"
