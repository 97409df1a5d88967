#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks the texts of a Windows package's folder as a teacher on Windows
# meets them: each licence text that a file names by its place on Debian
# is in licenses\, and the file says before naming it where that text is
# here; every .txt has CRLF line ends and is UTF-8 with a byte-order mark
# where it holds anything beyond ASCII; the English and the Czech README
# are for this version and name its installer with the version; and the
# licences README's lists agree (check-licence-list.sh). Names every fault
# it finds; exits 1 if there is any.
#
#   windows/check-texts.sh FOLDER VERSION
set -euo pipefail

folder=$1 version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
common=/usr/share/common-licenses
faults=0
fault() { printf 'check-texts: %s\n' "$*" >&2; faults=$((faults + 1)); }
# `named FILES...`: the licences the files name by their places on Debian.
named() { grep -ohE "$common/[A-Za-z0-9.+_-]*[A-Za-z0-9+_]" "$@" | sed 's|.*/||' | sort -u; }

while IFS= read -r name; do
  [[ -f $folder/licenses/$name.txt ]] ||
    fault "$common/$name is named, but licenses/$name.txt is not there"
done < <(named -r "$folder")

# A reader on Windows has no $common: a paragraph before the first place
# that a file names says where the texts are, naming each as NAME.txt.
while IFS= read -r file; do
  text=${file#"$folder"/}
  told=$(perl -0777 -ne 's/\r//g; my ($before) = m{\A(.*?)\Q'"$common"'\E/\w}s;
    print join("\n", grep { m{\Q'"$common"'\E} && /in\s+this\s+folder/ } split /\n[ \t]*\n/, $before)' "$file")
  while IFS= read -r name; do
    grep -qF "$name.txt" <<<"$told" ||
      fault "$text names $common/$name, but does not say before it that the text is $name.txt in this folder"
  done < <(named "$file")
done < <(grep -rlE "$common/[A-Za-z0-9]" "$folder")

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

# Each README opens with the version and names the installer as build.sh
# names it, with the version, wherever it names it.
installer="Zuvar-$version-setup.exe"
for readme in README.txt:README README-cs.txt:'Czech README'; do
  file=$folder/${readme%%:*} text=${readme%%:*}
  [[ -f $file ]] || { fault "no ${readme#*:} ($text)"; continue; }
  first=$(head -n 1 "$file" | sed 's/^\xef\xbb\xbf//; s/\r$//')
  [[ $first == "Zuvar $version "* ]] || fault "$text begins '$first', not 'Zuvar $version '"
  grep -qF "$installer" "$file" || fault "$text does not name the installer $installer"
  while IFS= read -r named_installer; do
    [[ $named_installer == "$installer" ]] || fault "$text names the installer $named_installer, not $installer"
  done < <(grep -oiE '[[:alnum:]._-]*setup\.exe' "$file")
done

"$here/check-licence-list.sh" "$folder" || faults=$((faults + 1))

((faults == 0)) || exit 1
echo "check-texts: the texts of $folder read right on Windows"
