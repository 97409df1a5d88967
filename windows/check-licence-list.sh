#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks licenses\README.txt of a Windows package's folder: its Czech and
# its English list of the parts Zuvar.exe carries give each part (known by
# the file of its notice) the same version and the same licences, each
# licence is one that the part's notice itself states, and every text the
# README names is in the folder. Names every fault it finds; exits 1 if
# there is any.
#
#   windows/check-licence-list.sh FOLDER
set -euo pipefail

folder=$1
readme=$folder/licenses/README.txt
faults=0
fault() { printf 'check-licence-list: %s\n' "$*" >&2; faults=$((faults + 1)); }
[[ -f $readme ]] || { fault "no licenses/README.txt"; exit 1; }

# `parts SECTION`: one line per part in the list of section SECTION (0 the
# Czech, 1 the English, split by a line of dashes): "NOTICE VERSION:
# LICENCES", the licences by Debian's short names (LGPL-3, GPL-2, OFL-1.1).
parts() {
  perl -CSD -0777 -ne '
    s/^\x{feff}//; s/\r//g;
    my @section = split /^-{10,}\n/m;
    my %short = ("GNU LGPL" => "LGPL", "GNU GPL" => "GPL", "GNU FDL" => "GFDL",
                 "SIL Open Font License" => "OFL");
    my $names = join "|", map { quotemeta } keys %short;
    while ($section['"$1"'] =~ /^- (.*(?:\n  .*)*)/mg) {
      (my $item = $1) =~ s/\s+/ /g;
      my ($notice) = $item =~ /([\w.-]+\.txt)/;
      my ($head) = split /:/, $item;
      my ($version) = $head =~ /(\d+(?:\.\d+)+)/;
      my @licences;
      push @licences, "$short{$1}-$2" while $item =~ /($names)\s+(?:verze\s+|version\s+)?(\d+(?:\.\d+)*)/g;
      printf "%s %s: %s\n", $notice // "(no notice named)", $version // "-", join(", ", @licences) || "none";
    }' "$readme"
}

# `states NOTICE LICENCE`: the notice states LICENCE (LGPL-3) by that short
# name, as Debian's notices do (License: LGPL-3+, /usr/share/common-licenses/
# LGPL-3), or in words (GNU Lesser General Public License, version 3).
states() {
  local name=${2%-*} number=${2##*-} words
  case $name in
    LGPL) words='GNU Lesser General Public License' ;;
    GPL) words='GNU General Public License' ;;
    GFDL) words='GNU Free Documentation License' ;;
    OFL) words='SIL Open Font License' ;;
    *) words='' ;;
  esac
  local exact="(?!\\.?\\d)" number_re=${number//./\\.}
  grep -qzP "(?<![\\w-])$name-$number_re$exact" "$1" ||
    { [[ -n $words ]] && grep -qzPi "$words,?\\s+version\\s+$number_re$exact" "$1"; }
}

czech=$(parts 0) english=$(parts 1)
[[ -n $english ]] || fault "licenses/README.txt lists no parts in English"
[[ -n $czech ]] || fault "licenses/README.txt lists no parts in Czech"
declare -A in_czech=()
while IFS= read -r part; do [[ -z $part ]] || in_czech[${part%% *}]=$part; done <<<"$czech"
while IFS= read -r part; do
  [[ -n $part ]] || continue
  notice=${part%% *}
  if [[ ${in_czech[$notice]+set} != set ]]; then
    fault "licenses/README.txt: the English list has '$part', the Czech list no part with $notice"
    continue
  fi
  [[ ${in_czech[$notice]} == "$part" ]] ||
    fault "licenses/README.txt: the Czech list has '${in_czech[$notice]}', the English '$part'"
  unset "in_czech[$notice]"
  if [[ ! -f $folder/licenses/$notice ]]; then
    fault "licenses/README.txt names $notice, which is not in licenses/"
    continue
  fi
  licences=${part#*: }
  [[ $licences != none ]] || fault "licenses/README.txt gives $notice no licence"
  for licence in ${licences//,/}; do
    [[ $licence == none ]] || states "$folder/licenses/$notice" "$licence" ||
      fault "licenses/README.txt gives $notice the $licence, which licenses/$notice does not state"
  done
done <<<"$english"
for part in "${in_czech[@]}"; do
  fault "licenses/README.txt: the Czech list has '$part', the English list no part with ${part%% *}"
done

# Every text it names, ..\ for the program's folder.
while IFS= read -r text; do
  path=$folder/licenses/$text
  [[ $text == '..\'* ]] && path=$folder/${text#..\\}
  [[ -f $path ]] || fault "licenses/README.txt names $text, which is not there"
done < <(grep -oE '(\.\.\\)?[A-Za-z0-9.+_-]+\.txt' "$readme" | sort -u)

((faults == 0)) || exit 1
echo "check-licence-list: the Czech and English lists agree with each other and with the notices"
