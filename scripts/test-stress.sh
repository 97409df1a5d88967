#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the whole test suite of an existing build three times while every
# core is kept busy (stress-ng), then three times with every test held to
# one core (taskset). A verdict that depends on the machine's speed or its
# number of cores shows here as a failure.
#
#   $1                    the build folder (default build)
#   ZUVAR_STRESS_ROUNDS   rounds of each kind (default 3)
#
# Exits with 1 if any round fails, after running them all.
set -euo pipefail

build_dir=${1:-build}
rounds=${ZUVAR_STRESS_ROUNDS:-3}
cores=$(nproc)
failed=0

stress_pid=""
stop_stress() {
  if [[ -n $stress_pid ]]; then
    kill "$stress_pid" 2>/dev/null || true
    wait "$stress_pid" 2>/dev/null || true
    stress_pid=""
  fi
}
trap stop_stress EXIT

run_suite() {
  local label=$1
  shift
  echo "== test-stress: $label"
  if ! "$@" ctest --test-dir "$build_dir" --output-on-failure -j "$cores"; then
    echo "== test-stress: FAILED: $label" >&2
    failed=1
  fi
}

for ((round = 1; round <= rounds; ++round)); do
  stress-ng --cpu "$cores" --quiet &
  stress_pid=$!
  run_suite "round $round of $rounds with $cores cores busy"
  stop_stress
done

for ((round = 1; round <= rounds; ++round)); do
  run_suite "round $round of $rounds on one core" taskset -c 0
done

if ((failed)); then
  echo "== test-stress: some rounds failed" >&2
  exit 1
fi
echo "== test-stress: every round passed"
