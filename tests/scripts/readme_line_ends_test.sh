#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A README that a script of windows/ writes for the Windows packages, for a
# version given: every line, the last included, ends with CRLF (no bare LF,
# no CR doubled or alone inside a line), and the text names Zuvar and that
# version in its first line (after a byte-order mark, where it has one).
#   readme_line_ends_test.sh path/to/readme.txt.sh
set -euo pipefail
export LC_ALL=C
script=$1
version=9.8.7-test
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"
readme=$work/README.txt

if ! "$script" "$version" >"$readme"; then
  fail "$script $version did not succeed"
elif [[ ! -s $readme ]]; then
  fail "$script $version wrote nothing"
else
  # A line as LF ends it: what stands before the LF is CR-free text and one CR.
  if bad=$(grep -n -v $'^[^\r]*\r$' "$readme"); then
    line=${bad%%:*}
    fail "$(wc -l <<<"$bad") lines do not end with exactly one CR before LF; line $line, as cat -A shows it:"
    sed -n "${line}p" "$readme" | cat -A | sed 's/^/  /'
  fi
  last=$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' \n')
  [[ $last == 0d0a ]] || fail "the text ends in bytes $last, not with CRLF"
  first=$(head -n 1 "$readme" | sed 's/^\xef\xbb\xbf//; s/\r$//')
  [[ $first == "Zuvar $version "* ]] ||
    fail "the first line is '$first'; it does not begin with 'Zuvar $version '"
  if word=$(grep -n -m 1 -F '$' "$readme"); then
    fail "a shell word was left unexpanded, line $word"
  fi
fi

finish "readme_line_ends_test: $(basename "$script")"
