# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Waiting for another apt or dpkg run (a machine updating itself in the
# background, a second terminal) instead of failing at its lock. apt-get
# waits for dpkg's locks itself when given DPkg::Lock::Timeout, but
# `apt-get update` gives up at once on the package lists' lock, and
# `dpkg --add-architecture` on dpkg's: so the locks are watched here, in
# /proc/locks, where the kernel lists the record locks (fcntl) that apt and
# dpkg hold, with the holder's process.
#
#   ZUVAR_APT_LOCK_TIMEOUT  how long to wait for them, in seconds (default 600)
#
# Sourced; the sourcing script defines say() for the messages.

lock_timeout=${ZUVAR_APT_LOCK_TIMEOUT:-600}
[[ $lock_timeout =~ ^[0-9]+$ ]] ||
  { say "ZUVAR_APT_LOCK_TIMEOUT must be a whole number of seconds, not '$lock_timeout'"; exit 2; }

# The lock files of this machine's apt configuration: the package lists',
# the downloaded packages', dpkg's frontend lock and dpkg's own.
package_manager_locks() {
  local lists archives status
  eval "$(apt-config shell lists Dir::State::Lists/d archives Dir::Cache::Archives/d \
    status Dir::State::status/f)"
  printf '%s\n' "${lists%/}/lock" "${archives%/}/lock" "${status%/*}/lock-frontend" "${status%/*}/lock"
}

# "PID FILE" for each lock file in "$@" that a process holds now. /proc/locks
# names a file by its device (hexadecimal major:minor) and inode; a line
# with "->" is a process waiting for a lock, not holding one.
lock_holders() {
  local file dev inode ids=() files=()
  for file in "$@"; do
    read -r dev inode < <(stat -L -c '%d %i' -- "$file" 2>/dev/null) || continue
    ids+=("$(printf '%02x:%02x:%d' $(((dev >> 8) & 0xfff | (dev >> 32) & ~0xfff)) \
      $((dev & 0xff | (dev >> 12) & ~0xff)) "$inode")")
    files+=("$file")
  done
  ((${#ids[@]} > 0)) || return 0
  awk -v ids="${ids[*]}" -v files="${files[*]}" '
    BEGIN { n = split(ids, id, " "); split(files, name, " ") }
    $2 != "->" { for (i = 1; i <= n; i++) if ($6 == id[i]) print $5, name[i] }
  ' /proc/locks
}

describe_holder() { # pid file
  local command
  command=$(cat "/proc/$1/comm" 2>/dev/null || echo "process $1")
  printf '%s (process %s, %s)' "$2" "$1" "$command"
}

# Waits until no process holds any of the package manager's locks, at most
# ZUVAR_APT_LOCK_TIMEOUT seconds from the first wait of this run; fails with
# the lock and its holder when they are still held then.
lock_deadline=""
wait_for_package_manager() {
  local holders pid file locks
  mapfile -t locks < <(package_manager_locks)
  mapfile -t holders < <(lock_holders "${locks[@]}")
  ((${#holders[@]} > 0)) || return 0
  [[ -n $lock_deadline ]] || lock_deadline=$((SECONDS + lock_timeout))
  read -r pid file <<<"${holders[0]}"
  say "another package manager run holds $(describe_holder "$pid" "$file"); waiting for it to end" \
    "(at most $lock_timeout s in all)"
  while ((${#holders[@]} > 0)); do
    if ((SECONDS >= lock_deadline)); then
      read -r pid file <<<"${holders[0]}"
      say "gave up after $lock_timeout s: $(describe_holder "$pid" "$file") still holds it." \
        "Try again when that run has ended, or wait longer with ZUVAR_APT_LOCK_TIMEOUT=SECONDS."
      exit 75
    fi
    sleep 1
    mapfile -t holders < <(lock_holders "${locks[@]}")
  done
  say "the other package manager run has ended; going on"
}

# What is left of the wait, for apt-get's own DPkg::Lock::Timeout: it covers
# a run that takes dpkg's lock between the check above and apt's start.
lock_seconds_left() {
  if [[ -n $lock_deadline ]]; then
    echo $((lock_deadline > SECONDS ? lock_deadline - SECONDS : 0))
  else
    echo "$lock_timeout"
  fi
}

# apt-get, run as "$@" before it (sudo or nothing), once no other run holds
# a lock; a run that took the lists' lock meanwhile is waited for too, as
# apt-get update gives up on that lock at once.
apt_get_waiting() { # [sudo] -- apt-get arguments
  local as=() status locks
  mapfile -t locks < <(package_manager_locks)
  while [[ $1 != -- ]]; do as+=("$1"); shift; done
  shift
  while :; do
    wait_for_package_manager
    status=0
    "${as[@]}" apt-get -o "DPkg::Lock::Timeout=$(lock_seconds_left)" "$@" || status=$?
    ((status != 0)) && [[ -n $(lock_holders "${locks[@]}") ]] || return "$status"
  done
}
