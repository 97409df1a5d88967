#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs `make test` of the committed HEAD on a clean Debian 12 or 13: a fresh
# debootstrap root that gets nothing but make and a clone of the commit, so
# every package that the build and the tests need has to come through
# scripts/install-deps.sh. Needs root (debootstrap, chroot, mounts).
#
#   ZUVAR_DEBIAN         bookworm (Debian 12, the default) or trixie (Debian 13)
#   ZUVAR_FRESH_CACHE    cache folder, outside the repository (default
#                        /var/cache/zuvar-fresh-test): the lock, and for each
#                        release the base tarball, apt's .debs and package
#                        lists. Delete a release's tarball to start again from
#                        its newest packages.
#   ZUVAR_FRESH_TIMEOUT  time limit of the whole run in minutes (default 45)
#   JOBS                 passed on to `make test` inside the root
#   ZUVAR_FRESH_TARGETS  what make runs inside the root (default test), e.g.
#                        "test bench bench bench" for the benchmarks, three
#                        times, on a clean machine
#   TMPDIR               where the temporary root goes (default /var/tmp)
#
# Exits with make's exit code, 124 when the time limit ends the run.
set -euo pipefail

readonly test_name=fresh-test limit_variable=ZUVAR_FRESH_TIMEOUT
limit_minutes=${ZUVAR_FRESH_TIMEOUT:-45}
# shellcheck source=scripts/chroot-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/chroot-lib.sh"
host_needs+=(git:git)

make_status=""

# Called from the exit trap, which shellcheck cannot see.
# shellcheck disable=SC2317
report_result() {
  [[ -n $make_status ]] || return 0
  if ((make_status == 0)); then
    say "make ${ZUVAR_FRESH_TARGETS:-test} passed on a clean $debian_name"
  else
    say "FAILED: make ${ZUVAR_FRESH_TARGETS:-test} exited with status $make_status on a clean $debian_name" >&2
  fi
}

check_jobs() {
  # JOBS ends up in make's command lines, so it must be a plain number.
  [[ -z ${JOBS:-} || $JOBS =~ ^[1-9][0-9]*$ ]] || die "JOBS must be a positive whole number, not '$JOBS'"
}

find_commit() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  repo=$(git -C "$here" rev-parse --show-toplevel)
  commit=$(git -c safe.directory="$repo" -C "$repo" rev-parse --verify 'HEAD^{commit}')
  check_cache_outside "$repo"
  if [[ -n $(git -c safe.directory="$repo" -C "$repo" status --porcelain --untracked-files=no) ]]; then
    say "note: the work tree has uncommitted changes; they are not part of this test"
  fi
}

# The committed state only: the root has no git, so the clone is made here.
clone_commit() {
  local dest=$root/root/zuvar
  git -c safe.directory="$repo" clone --quiet --no-hardlinks --no-checkout -- "$repo" "$dest"
  git -C "$dest" -c advice.detachedHead=false checkout --quiet --detach "$commit"
  [[ $(git -C "$dest" rev-parse HEAD) == "$commit" ]] || die "the clone is not at $commit"
  say "cloned $commit into /root/zuvar"
}

main() {
  check_settings
  check_jobs
  begin_phase "check this machine, lock the cache"
  ensure_host_tools
  find_commit
  take_lock
  end_phase

  start_run
  say "$debian_name; commit $commit; cache $release_cache; time limit $limit_minutes minutes${JOBS:+; JOBS=$JOBS}"

  install_base_root

  begin_phase "prepare the root: apt, mounts, clone"
  configure_apt
  mount_all
  clone_commit
  end_phase

  begin_phase "install make"
  in_root 'apt-get update -q && apt-get install -y -q --no-install-recommends make' \
    DEBIAN_FRONTEND=noninteractive
  end_phase

  local targets=${ZUVAR_FRESH_TARGETS:-test}
  [[ $targets =~ ^[a-z-]+( [a-z-]+)*$ ]] || { say "ZUVAR_FRESH_TARGETS must name make targets" >&2; exit 2; }
  begin_phase "make $targets"
  local jobs=() status=0
  [[ -z ${JOBS:-} ]] || jobs=(JOBS="$JOBS")
  # Each target on its own, as one `make a a a` would make `a` once.
  in_root "cd /root/zuvar && for target in $targets; do make \$target || exit; done" "${jobs[@]}" || status=$?
  make_status=$status
  end_phase
  exit "$make_status"
}

main "$@"
