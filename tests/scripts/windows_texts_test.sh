#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows packages' texts, made from Debian's own notices of GMP, MPFR
# and Qt as the package build makes them, must pass their check; each fault
# a package could come with, made in a copy of them, must fail it and be
# named.
#   windows_texts_test.sh path/to/windows
set -euo pipefail
windows=$1
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"
first_line() { head -n 1 "$1" | sed 's/^\xef\xbb\xbf//'; }

for part in qt:libqt6core6 gmp:libgmp10 mpfr:libmpfr6; do
  mkdir -p "$work/notices/${part%%:*}"
  cp "/usr/share/doc/${part#*:}/copyright" "$work/notices/${part%%:*}/notices.txt"
done
"$windows/package-texts.sh" "$work/good" 1.2.3 "$work/notices"

if ! "$windows/check-texts.sh" "$work/good" >"$work/log" 2>&1; then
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
  refuses "'$fault'" "$said" "$windows/check-texts.sh" "$work/bad"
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
CASES

finish windows_texts_test:
