#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks the texts of a Windows package's folder as a teacher on Windows
# meets them: each licence text that a file names by its place on Debian
# is in licenses\, every .txt has CRLF line ends and is UTF-8 with a
# byte-order mark where it holds anything beyond ASCII, and a Czech README
# is there. Names every fault it finds; exits 1 if there is any.
#
#   windows/check-texts.sh FOLDER
set -euo pipefail

folder=$1
faults=0
fault() { printf 'check-texts: %s\n' "$*" >&2; faults=$((faults + 1)); }

while IFS= read -r name; do
  [[ -f $folder/licenses/$name.txt ]] ||
    fault "/usr/share/common-licenses/$name is named, but licenses/$name.txt is not there"
done < <(grep -rohE '/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_]' "$folder" |
  sed 's|.*/||' | sort -u)

while IFS= read -r -d '' file; do
  text=${file#"$folder"/}
  # A line feed without a carriage return before it, or a carriage return
  # without a line feed after it; the last line ends too.
  if perl -0777 -ne 'exit(/(?<!\r)\n|\r(?!\n)/ || (length && !/\r\n\z/) ? 0 : 1)' "$file"; then
    fault "$text: not every line ends with CRLF"
  fi
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$file"; then
    [[ $(head -c 3 "$file" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
      fault "$text: holds more than ASCII but has no UTF-8 byte-order mark"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fault "$text: not UTF-8"
  fi
done < <(find "$folder" -name '*.txt' -print0)

[[ -f $folder/README-cs.txt ]] || fault "no Czech README (README-cs.txt)"

((faults == 0)) || exit 1
echo "check-texts: the texts of $folder read right on Windows"
