#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The run of a clean-machine test on each Debian release, with a command
# that records the release it was given and fails for the releases it is
# told to: each release runs once, in order, also after one has failed, and
# the outcome names each and fails when one failed.
#   each_release_test.sh path/to/each-release.sh
set -euo pipefail
each=$1
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"

cat >"$work/run" <<'RUN'
#!/usr/bin/env bash
echo "$ZUVAR_DEBIAN $*" >>"$RECORD"
[[ " $FAILING " != *" $ZUVAR_DEBIAN "* ]] || exit 3
RUN
chmod +x "$work/run"

# case FAILING WANTED-STATUS WANTED-SUMMARY...: "bookworm trixie" with the
# command failing for FAILING.
case_of() {
  local failing=$1 wanted_status=$2 status=0 line
  shift 2
  : >"$work/record"
  RECORD=$work/record FAILING=$failing "$each" "bookworm trixie" "$work/run" build-package \
    >"$work/output" 2>&1 || status=$?
  [[ $(cat "$work/record") == $'bookworm build-package\ntrixie build-package' ]] ||
    fail "failing '$failing': wanted one run for bookworm, then one for trixie, each with the argument; got: $(cat "$work/record")"
  ((status == wanted_status)) || fail "failing '$failing': wanted exit status $wanted_status, got $status"
  for line in "$@"; do
    grep -qxF "  $line" "$work/output" || { fail "failing '$failing': no line '$line' in:"; cat "$work/output"; }
  done
}
case_of "" 0 "bookworm passed" "trixie passed"
case_of "bookworm" 3 "bookworm FAILED (exit status 3)" "trixie passed"
case_of "trixie" 3 "bookworm passed" "trixie FAILED (exit status 3)"
refuses "no release" "no release named" "$each" "" "$work/run"

finish each_release_test
