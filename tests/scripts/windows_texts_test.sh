#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows packages' texts, made from Debian's own notices of GMP, MPFR
# and Qt as the package build makes them, must pass their check; each fault
# a package could come with, made in a copy of them, must fail it and be
# named. The notices are those of the packages that ship the libraries
# this machine's build links, whatever this Debian calls them.
#   windows_texts_test.sh path/to/windows qt=LIBRARY gmp=LIBRARY mpfr=LIBRARY
set -euo pipefail
windows=$1
shift
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"
first_line() { head -n 1 "$1" | sed 's/^\xef\xbb\xbf//'; }

# `package_of FILE`: the package that ships FILE, under the name dpkg knows
# it by (the real file, in /usr or, on a merged /usr, the old place).
package_of() {
  local file candidate owner
  file=$(readlink -f "$1")
  for candidate in "$file" "${file#/usr}"; do
    if owner=$(dpkg-query -S "$candidate" 2>/dev/null); then
      sed -n '1s/^\([^:,]*\).*/\1/p' <<<"$owner"
      return
    fi
  done
}

for part in "$@"; do
  package=$(package_of "${part#*=}")
  notice=/usr/share/doc/$package/copyright
  if [[ -z $package ]]; then
    fail "no package ships ${part#*=}, the ${part%%=*} library the build links"
  elif [[ ! -s $notice ]]; then
    fail "$package ships ${part#*=}, but has no $notice"
  else
    mkdir -p "$work/notices/${part%%=*}"
    cp "$notice" "$work/notices/${part%%=*}/notices.txt"
  fi
done
((failures == 0)) || finish windows_texts_test:
"$windows/package-texts.sh" "$work/good" 1.2.3 "$work/notices"

if ! "$windows/check-texts.sh" "$work/good" 1.2.3 >"$work/log" 2>&1; then
  fail "the texts as made do not pass their check:"
  cat "$work/log"
fi
# Each licence Debian's notices name, and none of them only as a Debian path.
for name in GPL-2 GPL-3 LGPL-3 Apache-2.0 GFDL-1.2 GFDL-1.3; do
  [[ -s $work/good/licenses/$name.txt ]] || fail "licenses/$name.txt is missing"
done
grep -q 'licenses\\README.txt' "$work/good/README.txt" || fail "README.txt does not name licenses\\README.txt"
first_line "$work/good/README-cs.txt" | grep -q 'Zuvar 1.2.3 pro 64bitová Windows' ||
  fail "README-cs.txt does not start with its Czech title and the version"
first_line "$work/good/licenses/qt.txt" | grep -q '^Qt 6.4.2 (qtbase): what Zuvar carries' ||
  fail "qt.txt does not start with its summary"

# fault | what the check must say
while IFS='|' read -r fault said; do
  rm -rf "$work/bad"
  cp -a "$work/good" "$work/bad"
  (cd "$work/bad" && eval "$fault")
  refuses "'$fault'" "$said" "$windows/check-texts.sh" "$work/bad" 1.2.3
done <<'CASES'
rm licenses/GFDL-1.2.txt|licenses/GFDL-1.2.txt is not there
echo 'see /usr/share/common-licenses/MPL-2.0' >>licenses/gmp.txt|licenses/MPL-2.0.txt is not there
sed -i 's/\r$//' README.txt|README.txt: not every line ends with CRLF
sed -i '3s/\r$//' licenses/LGPL-3.txt|licenses/LGPL-3.txt: not every line ends with CRLF
printf 'last line' >>LICENSE.txt|LICENSE.txt: not every line ends with CRLF
printf 'a\rb\r\n' >>licenses/README.txt|licenses/README.txt: not every line ends with CRLF
sed -i '1s/^\xef\xbb\xbf//' licenses/fonts.txt|licenses/fonts.txt: holds more than ASCII but has no UTF-8 byte-order mark
printf '\xef\xbb\xbf\xe8\r\n' >licenses/latin2.txt|licenses/latin2.txt: not UTF-8
rm README-cs.txt|no Czech README
perl -0777 -i -pe 's/Where this notice names.*?\r\n\r\n//s' licenses/qt.txt|licenses/qt.txt names /usr/share/common-licenses/LGPL-3, but does not say before it that the text is LGPL-3.txt in this folder
perl -0777 -i -pe 's/(with \.txt added:.*?)Apache-2\.0\.txt,\s*/$1/s' licenses/qt.txt|licenses/qt.txt names /usr/share/common-licenses/Apache-2.0, but does not say before it
perl -0777 -i -pe 's/\A(\xef\xbb\xbf)?(Where this notice.*?\r\n\r\n)(.*)\z/$1$3$2/s' licenses/gmp.txt|licenses/gmp.txt names /usr/share/common-licenses/GPL-2, but does not say before it
sed -i 's/GNU LGPL verze 3 nebo GNU GPL verze 2;/GNU LGPL verze 2 nebo GNU GPL verze 2;/' licenses/README.txt|the Czech list has 'qt.txt 6.4.2: LGPL-2, GPL-2', the English 'qt.txt 6.4.2: LGPL-3, GPL-2'
sed -i 's/MPFR 4.2.0: GNU LGPL verze 3/MPFR 4.2.1: GNU LGPL verze 3/' licenses/README.txt|the Czech list has 'mpfr.txt 4.2.1: LGPL-3', the English 'mpfr.txt 4.2.0: LGPL-3'
sed -i '/^- MPFR 4.2.0: GNU LGPL verze 3/d' licenses/README.txt|the English list has 'mpfr.txt 4.2.0: LGPL-3', the Czech list no part with mpfr.txt
sed -i 's/^- GMP 6.2.1: GNU LGPL \([a-z]*\) 3/- GMP 6.2.1: GNU LGPL \1 2.1/' licenses/README.txt|gives gmp.txt the LGPL-2.1, which licenses/gmp.txt does not state
sed -i 's/MPFR 4.2.0: GNU LGPL \([a-z]*\) 3/MPFR 4.2.0: GNU LGPL \1 2/' licenses/README.txt|gives mpfr.txt the LGPL-2, which licenses/mpfr.txt does not state
sed -i 's/Open Font License 1.1/Open Font License 1.0/' licenses/README.txt|gives fonts.txt the OFL-1.0, which licenses/fonts.txt does not state
sed -i 's/GFDL-1.2.txt a/GFDL-1.4.txt a/' licenses/README.txt|licenses/README.txt names GFDL-1.4.txt, which is not there
sed -i 's/Zuvar-1.2.3-setup.exe\. Nainstaluje/Zuvar-setup.exe. Nainstaluje/' README-cs.txt|README-cs.txt names the installer Zuvar-setup.exe, not Zuvar-1.2.3-setup.exe
sed -i 's/Zuvar-1.2.3-setup/Zuvar-setup/g' README-cs.txt|README-cs.txt does not name the installer Zuvar-1.2.3-setup.exe
sed -i 's/"Zuvar-1.2.3-setup.exe \/S"/"Zuvar-1.2-setup.exe \/S"/' README.txt|README.txt names the installer Zuvar-1.2-setup.exe, not Zuvar-1.2.3-setup.exe
sed -i '1s/Zuvar 1.2.3 /Zuvar /' README-cs.txt|README-cs.txt begins 'Zuvar pro 64bitová Windows', not 'Zuvar 1.2.3 '
CASES

finish windows_texts_test:
