# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the clean-machine tests share (fresh-test.sh, package-install-test.sh):
# a new Debian root of the release ZUVAR_DEBIAN names, made by debootstrap
# from a cached base, apt's .debs and package lists kept in a cache that one
# lock guards, a time limit on the whole run, the careful unmounting and
# removal of the root at the end, and a summary of the phases.
#
# The script that sources this sets, before calling anything here:
#   test_name       the name in its messages and its make target
#   limit_variable  the environment variable that holds its time limit
#   limit_minutes   the time limit in minutes, from that variable
# adds what else it uses on the host to host_needs, and defines report_result, which the exit trap calls after the clean-up to
# print the run's outcome when the run neither timed out nor ended early.
#
#   ZUVAR_DEBIAN       the release of the root: bookworm (Debian 12, the
#                      default) or trixie (Debian 13)
#   ZUVAR_FRESH_CACHE  cache folder, outside the repository (default
#                      /var/cache/zuvar-fresh-test): the lock, and for each
#                      release a folder of its own (bookworm/, trixie/) with
#                      the base tarball, apt's .debs and package lists.
#   TMPDIR             where the temporary root goes (default /var/tmp)

# The clean-up functions run from the exit trap, which shellcheck cannot see;
# test_name and the other settings above come from the sourcing script.
# shellcheck disable=SC2317,SC2154
suite=${ZUVAR_DEBIAN:-bookworm}
case $suite in
  bookworm) debian_name="Debian 12" ;;
  trixie) debian_name="Debian 13" ;;
  *) printf '%s: ZUVAR_DEBIAN must be bookworm or trixie, not %s\n' "$test_name" "'$suite'" >&2; exit 2 ;;
esac
readonly suite debian_name variant=minbase
readonly mirror=http://deb.debian.org/debian
readonly security_mirror=http://deb.debian.org/debian-security
readonly root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# What the tests use on the host, as "command or file:package".
host_needs=(
  debootstrap:debootstrap
  /usr/share/keyrings/debian-archive-keyring.gpg:debian-archive-keyring
  chroot:coreutils timeout:coreutils
  flock:util-linux mountpoint:util-linux mount:mount umount:mount
)

cache=${ZUVAR_FRESH_CACHE:-/var/cache/zuvar-fresh-test}
tmp_base=${TMPDIR:-/var/tmp}

# State that the exit trap reads.
root=""          # the temporary root, once made
base_work=""     # debootstrap's download folder while the tarball is made
child_pid=""     # the timed command that runs now
mounted=()       # what this run mounted, in order
phase=""
phase_started=0
phase_names=()
phase_times=()
timed_out=0
debs_before=0

say() { printf '%s (%s): %s\n' "$test_name" "$suite" "$*"; }
die() { printf '%s (%s): %s\n' "$test_name" "$suite" "$*" >&2; exit 2; }
# shellcheck source=scripts/package-manager-lock.sh
source "$(dirname "${BASH_SOURCE[0]}")/package-manager-lock.sh"

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

format_us() {
  local s=$(($1 / 1000000)) tenth=$(($1 % 1000000 / 100000))
  if ((s >= 60)); then
    printf '%dm%02d.%ds' $((s / 60)) $((s % 60)) "$tenth"
  else
    printf '%d.%ds' "$s" "$tenth"
  fi
}

begin_phase() {
  phase=$1
  phase_started=$(now_us)
  printf '\n==> %s\n' "$phase"
}

end_phase() {
  local took=$(($(now_us) - phase_started))
  phase_names+=("$phase")
  phase_times+=("$took")
  printf '==> %s: %s\n' "$phase" "$(format_us "$took")"
  phase=""
}

count_debs() {
  find "$release_cache/archives" -maxdepth 1 -name '*.deb' | wc -l
}

# Runs "$@" within what is left of the run's time limit. It runs in the
# background so that INT and TERM reach the trap at once rather than when
# the command ends; timeout signals the command's whole process group.
run_limited() {
  local left=$((deadline - $(date +%s))) status=0
  if ((left <= 0)); then
    timed_out=1
    return 124
  fi
  timeout --kill-after=30 "$left" "$@" &
  child_pid=$!
  wait "$child_pid" || status=$?
  child_pid=""
  if ((status != 0 && $(date +%s) >= deadline)); then
    timed_out=1
  fi
  return "$status"
}

# Runs a fixed bash command line as root inside the clean root, with an
# environment of its own rather than the caller's.
in_root() {
  local command=$1
  shift
  run_limited chroot "$root" /usr/bin/env -i HOME=/root PATH="$root_path" \
    LANG=C.UTF-8 "$@" /bin/bash -c "$command"
}

# Mount points at or below $1, in the order of /proc/mounts (parents first);
# the kernel writes a space or a backslash in a path as an octal escape.
mounts_under() {
  local dir=$1 _ target
  while read -r _ target _; do
    target=$(printf '%b' "$target")
    case $target in
      "$dir" | "$dir"/*) printf '%s\n' "$target" ;;
    esac
  done </proc/mounts
}

unmount() {
  umount -- "$1" 2>/dev/null || umount --lazy -- "$1"
}

unmount_all() {
  local i targets
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    unmount "${mounted[i]}" || true
  done
  mounted=()
  # Also whatever debootstrap or a command in the root left mounted,
  # children before their parents.
  for _ in 1 2 3; do
    mapfile -t targets < <(mounts_under "$root")
    ((${#targets[@]} > 0)) || return 0
    for ((i = ${#targets[@]} - 1; i >= 0; i--)); do
      unmount "${targets[i]}" || true
    done
  done
  [[ -z $(mounts_under "$root") ]]
}

# Processes still running with the temporary root as their root (a daemon
# that a package started, a test that outlived make) would keep it busy.
stop_root_processes() {
  local link pid signal found
  for signal in TERM KILL; do
    found=0
    for link in /proc/[0-9]*/root; do
      pid=${link#/proc/}
      pid=${pid%/root}
      if [[ $(readlink "$link" 2>/dev/null) == "$root" ]]; then
        kill "-$signal" "$pid" 2>/dev/null && found=1
      fi
    done
    ((found)) || return 0
    sleep 2
  done
}

# Removes a folder this run made under $tmp_base, only when nothing is
# mounted at or below it. --one-file-system is a second guard: rm would
# still descend into a bind mount of the same file system, which is why the
# mount check comes first.
remove_tree() {
  local dir=$1
  case $dir in
    "$tmp_base"/zuvar-fresh.* | "$tmp_base"/zuvar-fresh-base.*) ;;
    *) say "not removing '$dir': not a folder of this run" >&2; return 1 ;;
  esac
  [[ -d $dir ]] || return 0
  if [[ -n $(mounts_under "$dir") ]] || mountpoint -q -- "$dir"; then
    say "not removing $dir: something is still mounted there:" >&2
    mounts_under "$dir" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$dir"
}

print_summary() {
  local i total=0 debs_after
  printf '\n==> summary\n'
  for i in "${!phase_names[@]}"; do
    printf '    %-48s %10s\n' "${phase_names[i]}" "$(format_us "${phase_times[i]}")"
    total=$((total + phase_times[i]))
  done
  printf '    %-48s %10s\n' "total" "$(format_us "$total")"
  if [[ -d $release_cache/archives ]]; then
    debs_after=$(count_debs)
    say "apt cache of $debian_name: $debs_after .deb files, $((debs_after - debs_before)) new in this run" \
      "($(du -sh "$release_cache" | cut -f1) in $release_cache)"
  fi
}

cleanup() {
  local status=$? stopped_in=$phase
  set +e
  # A second Ctrl-C must not leave the root half unmounted.
  trap - EXIT
  trap '' INT TERM
  if [[ -n $stopped_in ]]; then
    phase="$stopped_in (ended early)"
    end_phase >/dev/null
  fi
  if [[ -n $child_pid ]]; then
    kill -TERM "$child_pid" 2>/dev/null
    wait "$child_pid" 2>/dev/null
  fi
  if [[ -n $root || -n $base_work ]]; then
    begin_phase "clean up"
    if [[ -n $root ]]; then
      stop_root_processes
      if unmount_all; then
        remove_tree "$root" || status=1
      else
        say "could not unmount everything below $root; left it in place" >&2
        mounts_under "$root" >&2
        status=1
      fi
    fi
    if [[ -n $base_work ]]; then
      remove_tree "$base_work" || status=1
    fi
    rm -f -- "$release_cache/.base.partial.tgz"
    end_phase
  fi
  print_summary
  if ((timed_out)); then
    say "FAILED: the time limit of $limit_minutes minutes ($limit_variable) ran out" >&2
    status=124
  elif [[ -n $stopped_in ]]; then
    say "FAILED: ended early during '$stopped_in' (exit status $status)" >&2
  else
    report_result
  fi
  exit "$status"
}

ensure_host_tools() {
  local need missing=()
  for need in "${host_needs[@]}"; do
    if [[ ${need%%:*} == /* ]]; then
      [[ -e ${need%%:*} ]] || missing+=("${need#*:}")
    else
      command -v "${need%%:*}" >/dev/null || missing+=("${need#*:}")
    fi
  done
  ((${#missing[@]} > 0)) || return 0
  say "needs these Debian packages on this machine: ${missing[*]}; installing them"
  DEBIAN_FRONTEND=noninteractive apt_get_waiting -- update -q
  DEBIAN_FRONTEND=noninteractive apt_get_waiting -- install -y -q --no-install-recommends "${missing[@]}"
}

check_settings() {
  [[ $(id -u) -eq 0 ]] || die "needs root: debootstrap, chroot and mounts (try: sudo make $test_name)"
  [[ $limit_minutes =~ ^[1-9][0-9]*$ ]] ||
    die "$limit_variable must be a whole number of minutes, not '$limit_minutes'"
  [[ $cache == /* && $cache != / ]] || die "ZUVAR_FRESH_CACHE must be an absolute folder other than /, not '$cache'"
  [[ $tmp_base == /* && -d $tmp_base ]] || die "TMPDIR must be an existing absolute folder, not '$tmp_base'"
  # /proc/mounts and /proc/PID/root show resolved paths without doubled
  # slashes; the paths of this run must compare equal to them.
  tmp_base=$(realpath -- "$tmp_base")
  cache=$(realpath -m -- "$cache")
  release_cache=$cache/$suite
}

# The cache must survive `git clean` and stay out of the clone.
check_cache_outside() {
  case $cache/ in
    "$1"/*) die "ZUVAR_FRESH_CACHE ($cache) must be outside the repository $1" ;;
  esac
}

# One lock for every test that uses the cache, whichever release: two roots
# of a release share its .debs and package lists, which apt in both at once
# would write, and two roots at once would each build slower.
take_lock() {
  mkdir -p -- "$release_cache/archives/partial" "$release_cache/lists/partial"
  exec {lock_fd}>>"$cache/lock"
  if ! flock -n "$lock_fd"; then
    say "another clean-machine test uses $cache; waiting for it (at most $limit_minutes minutes)"
    flock -w $((limit_minutes * 60)) "$lock_fd" || die "gave up waiting for the lock on $cache/lock"
  fi
}

# Starts the run's clock and the exit trap, once the lock is held.
start_run() {
  deadline=$(($(date +%s) + limit_minutes * 60))
  tarball=$release_cache/debootstrap-$suite-$variant-$(dpkg --print-architecture).tgz
  debs_before=$(count_debs)
  trap cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# debootstrap's --make-tarball keeps only the downloaded packages, so each
# run still installs them anew into an empty root, but downloads nothing.
ensure_base_tarball() {
  if [[ -s $tarball ]]; then
    say "using the cached base packages $tarball (from $(date -r "$tarball" +%F))"
    return 0
  fi
  say "no cached base yet: downloading $debian_name ($suite, $variant) into $tarball"
  base_work=$(mktemp -d -- "$tmp_base/zuvar-fresh-base.XXXXXXXX")
  run_limited debootstrap --variant="$variant" --make-tarball="$release_cache/.base.partial.tgz" \
    "$suite" "$base_work" "$mirror"
  mv -- "$release_cache/.base.partial.tgz" "$tarball"
  remove_tree "$base_work"
  base_work=""
}

make_root() {
  root=$(mktemp -d -- "$tmp_base/zuvar-fresh.XXXXXXXX")
  # Mount points are compared with /proc/mounts and the root is removed at
  # the end: keep its path plain.
  [[ $root =~ ^/[A-Za-z0-9/._-]+$ ]] || die "the temporary root '$root' has an unusual path; set TMPDIR to a plain folder"
  say "new root: $root"
  # mktemp makes it 700, but an installed system's / is 755; otherwise no
  # user but root (apt's _apt, say) can reach any file inside.
  chmod 755 -- "$root"
  run_limited debootstrap --variant="$variant" --unpack-tarball="$tarball" \
    "$suite" "$root" "$mirror"
}

# The first two phases of every test: the base packages, then a new root
# with them installed.
install_base_root() {
  begin_phase "base packages (debootstrap tarball)"
  ensure_base_tarball
  end_phase

  begin_phase "install the base system into a new root"
  make_root
  end_phase
}

# apt as on an install of the release: the sources in deb822 form, as
# Debian 12 and 13 write their debian.sources, and downloaded packages kept so that the bind-mounted
# archive cache fills up (Debian's container configs delete them).
configure_apt() {
  rm -f -- "$root/etc/apt/sources.list"
  mkdir -p -- "$root/etc/apt/sources.list.d" "$root/etc/apt/apt.conf.d"
  cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security_mirror
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  cat >"$root/etc/apt/apt.conf.d/99keep-downloaded-packages" <<'EOF'
APT::Keep-Downloaded-Packages "true";
Binary::apt::APT::Keep-Downloaded-Packages "true";
EOF
  # The root's resolv.conf may be a symlink, which would send the copy to a
  # file of the host: replace it.
  cp -L --remove-destination -- /etc/resolv.conf "$root/etc/resolv.conf"
}

mount_in_root() {
  local target=$root$1
  shift
  mkdir -p -- "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# Binds are made slaves so that nothing mounted or unmounted below them ever
# reaches the host's own /dev or /sys where mounts are shared.
bind_in_root() {
  mount_in_root "$2" --bind -- "$1"
  mount --make-rslave -- "$root$2"
}

mount_all() {
  mount_in_root /proc -t proc proc
  bind_in_root /dev /dev
  bind_in_root /dev/pts /dev/pts
  mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  bind_in_root /sys /sys
  mount -o remount,bind,ro -- "$root/sys"
  bind_in_root "$release_cache/archives" /var/cache/apt/archives
  bind_in_root "$release_cache/lists" /var/lib/apt/lists
  # apt downloads as its own user _apt into partial/, as on an installed
  # system; the user exists only inside the root.
  chroot "$root" chown _apt:root /var/cache/apt/archives/partial /var/lib/apt/lists/partial
  chmod 700 -- "$release_cache/archives/partial" "$release_cache/lists/partial"
}
