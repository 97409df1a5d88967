# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the shell tests of a checking script share, sourced by each: a work
# folder removed at the end, the failures counted, a check that a command
# refuses what it must and names it, and the closing line.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# `refuses CASE SAID COMMAND...`: COMMAND, given CASE, must fail and say SAID.
refuses() {
  local case=$1 said=$2
  shift 2
  if "$@" >"$work/log" 2>&1; then
    fail "passed with: $case (it must fail and say '$said')"
  elif ! grep -qF "$said" "$work/log"; then
    fail "with $case it did not say '$said':"
    cat "$work/log"
  fi
}

# `finish NAME`: the closing line, and the exit status.
finish() {
  ((failures == 0)) && echo "$1 passed"
  exit $((failures > 0))
}
