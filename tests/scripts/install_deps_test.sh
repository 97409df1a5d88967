#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The install step against machines described by a table of what dpkg knows
# of each package: a fake dpkg-query answers from the table as dpkg-query
# does (a line for each architecture it knows the package in), and a fake
# apt-get records what it is asked. A machine that has everything, whatever
# other processors' packages it holds too, must ask apt for nothing. The
# release comes from an os-release file of the case's own; a fake apt-cache
# stands for a derivative's package lists. For the wait on another package
# manager run, a fake apt-config puts apt's and dpkg's lock files in the
# work folder, where a helper holds a real record lock (fcntl, as apt and
# dpkg take theirs) on one of them: the machine's own are never touched.
#   install_deps_test.sh path/to/install-deps.sh
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE: FORMAT's ${Package}, ${Status} and
# ${Architecture} filled in once for each line of the table that names it.
[[ $1 == -W && $2 == -f=* ]] || exit 2
format=${2#-f=}
found=1
while IFS='|' read -r package arch status; do
  [[ $package == "$3" ]] || continue
  line=${format//'${Package}'/$package}
  line=${line//'${Architecture}'/$arch}
  line=${line//'${Status}'/$status}
  printf '%b' "$line"
  found=0
done <"$FAKE_TABLE"
((found == 0)) || echo "dpkg-query: no packages found matching $3" >&2
exit $found
FAKE
cat >"$work/bin/dpkg" <<'FAKE'
#!/usr/bin/env bash
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) printf '%s\n' arm64 armhf i386 s390x ;;
  *) echo "dpkg $*" >>"$FAKE_CALLS" ;;
esac
FAKE
# A call made while the lock helper still held its lock is marked so.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
if [[ ${DEBIAN_FRONTEND:-} != noninteractive ]]; then
  echo "apt-get $* (with apt's questions on)" >>"$FAKE_CALLS"
elif [[ -n ${FAKE_RELEASED:-} && ! -e $FAKE_RELEASED ]]; then
  echo "apt-get $* (while another run held the lock)" >>"$FAKE_CALLS"
else
  echo "apt-get $*" >>"$FAKE_CALLS"
fi
FAKE
# apt's folders, as `apt-config shell VAR KEY...` prints them.
cat >"$work/bin/apt-config" <<'FAKE'
#!/usr/bin/env bash
[[ $1 == shell ]] || exit 2
shift
while (($# >= 2)); do
  case $2 in
    Dir::State::Lists/d) echo "$1='$FAKE_ROOT/var/lib/apt/lists/'" ;;
    Dir::Cache::Archives/d) echo "$1='$FAKE_ROOT/var/cache/apt/archives/'" ;;
    Dir::State::status/f) echo "$1='$FAKE_ROOT/var/lib/dpkg/status'" ;;
    *) exit 2 ;;
  esac
  shift 2
done
FAKE
# A derivative's package lists: the packages in FAKE_REAL, and a clang
# package that brings clang-$FAKE_CLANG.
cat >"$work/bin/apt-cache" <<'FAKE'
#!/usr/bin/env bash
case "$*" in
  "depends clang") printf 'clang\n  Depends: clang-%s\n' "$FAKE_CLANG" ;;
  "show --no-all-versions "*) [[ " $FAKE_REAL " == *" $3 "* ]] && echo "Package: $3" ;;
  *) exit 2 ;;
esac
exit 0
FAKE
# Holds a record lock on $1 as apt does, says so, and keeps it until killed.
cat >"$work/hold-lock.py" <<'HOLD'
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(600)
HOLD
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
echo "${FAKE_UID:-0}"
FAKE
# sudo as Debian sets it up: the command runs with a new environment, which
# keeps none of the caller's variables.
cat >"$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
echo "sudo $*" >>"$FAKE_CALLS"
exec env -i PATH="$PATH" FAKE_CALLS="$FAKE_CALLS" "$@"
FAKE
# A node and npm of the machine's own, which the browser's purpose takes as
# they are.
for tool in node npm; do printf '#!/bin/sh\n' >"$work/bin/$tool"; done
chmod +x "$work/bin/"*

build_packages=(cmake make g++ libmpfr-dev libgmp-dev qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev
                libgtest-dev python3-fonttools fonts-liberation)
# Every build package installed for amd64 (cmake's data and make as
# architecture-independent ones would be counted the same).
complete_table() {
  for package in "${build_packages[@]}"; do echo "$package|amd64|install ok installed"; done
}

failures=0 cases=0
fake_root=$work/root
mkdir -p "$fake_root/var/lib/apt/lists" "$fake_root/var/cache/apt/archives" "$fake_root/var/lib/dpkg"
export FAKE_ROOT=$fake_root FAKE_CLANG=18 FAKE_REAL=""
release() { printf '%s\n' "$@" >"$work/os-release"; }
# install_step PURPOSE...: the install step on the table in $work/table and
# the release in $work/os-release, with the fakes, for 30 s at most; its
# exit status.
install_step() {
  : >"$work/calls"
  FAKE_TABLE=$work/table FAKE_CALLS=$work/calls ZUVAR_OS_RELEASE=$work/os-release PATH="$work/bin:$PATH" \
    timeout 30 bash "$script" "$@" >"$work/output" 2>&1
}
# The packages of the install call, in the order asked for.
installs() {
  sed -n 's/^apt-get -o DPkg::Lock::Timeout=[0-9]* install -y -qq --no-install-recommends //p' "$work/calls"
}
# check NAME WANTED-APT-INSTALL [PURPOSE...]: runs the install step for the
# purposes (build unless given); WANTED is the packages apt-get install must
# get, empty for no apt call at all.
check() {
  local name=$1 wanted=$2
  shift 2
  cases=$((cases + 1))
  install_step "${@:-build}" || true
  if [[ -z $wanted && -s $work/calls ]] || [[ $(installs) != "$wanted" ]]; then
    failures=$((failures + 1))
    echo "FAIL: $name: wanted apt-get install of '${wanted:-nothing}', calls:"
    sed 's/^/  /' "$work/calls"
  else
    echo "ok: $name"
  fi
}

release ID=debian VERSION_CODENAME=bookworm
complete_table >"$work/table"
check "every package, this machine's only" ""

{ complete_table; echo "libmpfr-dev|arm64|install ok installed"; echo "libgmp-dev|i386|install ok installed"; } \
  >"$work/table"
check "every package, another processor's libraries beside them" ""

{ complete_table | grep -v '^libgtest-dev|'; echo "libgtest-dev|all|install ok installed"; } >"$work/table"
check "an architecture-independent package" ""

{ complete_table | grep -v '^libmpfr-dev|'; echo "libmpfr-dev|arm64|install ok installed"; } >"$work/table"
check "a package installed only for another processor" "libmpfr-dev"

{ complete_table | grep -v '^libmpfr-dev|'; echo "libmpfr-dev|amd64|deinstall ok config-files"
  echo "libmpfr-dev|arm64|install ok installed"; } >"$work/table"
check "a package removed here, installed for another processor" "libmpfr-dev"

complete_table | grep -v '^qt6-svg-dev|\|^cmake|' >"$work/table"
check "packages dpkg does not know" "cmake qt6-svg-dev"

# A user, not root: apt through sudo, still without questions.
complete_table | grep -v '^cmake|' >"$work/table"
cases=$((cases + 1))
FAKE_UID=1000 install_step build || true
if [[ $(grep -c '^sudo env DEBIAN_FRONTEND=noninteractive apt-get ' "$work/calls") != 2 || $(installs) != cmake ]]; then
  failures=$((failures + 1))
  echo "FAIL: as a user: wanted apt-get update and install of cmake through sudo, without questions; calls:"
  sed 's/^/  /' "$work/calls"
else
  echo "ok: as a user, through sudo"
fi

# The names that differ between the releases, for the purposes that have
# them, on a machine with the build packages only; a release's own clang,
# QtOpenGL headers and SVG plugins.
bench="libbenchmark-dev qt6-charts-dev"
packaging="dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian imagemagick"
complete_table >"$work/table"
release ID=debian VERSION_CODENAME=bookworm
check "Debian 12's names" "$bench libqt6opengl6-dev libqcustomplot-dev valgrind clang libclang-rt-14-dev $packaging" \
  build bench fuzz package
release ID=debian VERSION_CODENAME=trixie
check "Debian 13's names" "$bench libqcustomplot-dev valgrind clang libclang-rt-19-dev $packaging qt6-svg-plugins" \
  build bench fuzz package
release ID=linuxmint VERSION_CODENAME=faye DEBIAN_CODENAME=bookworm
check "a derivative that names Debian 12 as its base" "clang libclang-rt-14-dev" build fuzz
release ID=ubuntu ID_LIKE=debian VERSION_CODENAME=noble UBUNTU_CODENAME=noble
FAKE_REAL="qt6-base-dev libbenchmark-dev" FAKE_CLANG=18 \
  check "a derivative whose lists have neither QtOpenGL's nor the SVG plugins' own package" \
  "$bench libqcustomplot-dev valgrind clang libclang-rt-18-dev $packaging" build bench fuzz package
FAKE_REAL="libqt6opengl6-dev qt6-svg-plugins" FAKE_CLANG=20 \
  check "a derivative whose lists have both" \
  "$bench libqt6opengl6-dev libqcustomplot-dev valgrind clang libclang-rt-20-dev $packaging qt6-svg-plugins" \
  build bench fuzz package

# The browser's WebKitGTK driver, under each release's name; the rest of
# the browser's purpose is named alike in both.
web_tools() { # driver
  echo "debootstrap chromium firefox-esr $1 libwebkit2gtk-4.1-0 libgl1-mesa-dri locales xvfb xauth brotli gzip" \
    "dpkg-dev xz-utils debian-archive-keyring librsvg2-bin"
}
complete_table >"$work/table"
release ID=debian VERSION_CODENAME=bookworm
check "Debian 12's names for the browser" "$(web_tools webkit2gtk-driver)" build web
release ID=debian VERSION_CODENAME=trixie
check "Debian 13's names for the browser" "$(web_tools webkitgtk-webdriver)" build web
release ID=ubuntu ID_LIKE=debian VERSION_CODENAME=noble UBUNTU_CODENAME=noble
FAKE_REAL="webkitgtk-webdriver" check "a derivative whose lists have the new driver's name" \
  "$(web_tools webkitgtk-webdriver)" build web
FAKE_REAL="" check "a derivative whose lists have only the old driver's name" \
  "$(web_tools webkit2gtk-driver)" build web

# Debian 13 with every package of build and bench under its own name: the
# name Debian 12 gives QtOpenGL's headers is only provided there, which
# dpkg never lists as installed, so asking for it would call apt each time.
release ID=debian VERSION_CODENAME=trixie
{ complete_table; for package in libbenchmark-dev qt6-charts-dev libqcustomplot-dev valgrind; do
    echo "$package|amd64|install ok installed"; done; } >"$work/table"
check "Debian 13 with everything for the benchmarks" "" build bench

# Another run holds one of the package manager's locks; the install step
# must wait and call apt only once it is released (the helper is told to end
# after the step has been seen waiting for 2 s: on a slow machine a step that
# does not wait may pass this, but a step that waits never fails it).
start_holder() { # lock file
  python3 "$work/hold-lock.py" "$1" >"$work/holder" &
  holder=$!
  for _ in $(seq 100); do
    grep -q held "$work/holder" && return 0
    sleep 0.1
  done
  echo "FAIL: the lock helper did not take $1 within 10 s"
  exit 1
}
stop_holder() { kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null || true; }

release ID=debian VERSION_CODENAME=bookworm
complete_table | grep -v '^cmake|' >"$work/table"
for lock in var/lib/apt/lists/lock var/lib/dpkg/lock-frontend; do
  cases=$((cases + 1))
  rm -f "$work/released"
  start_holder "$fake_root/$lock"
  FAKE_RELEASED=$work/released install_step build &
  step=$!
  sleep 2
  early=$(cat "$work/calls")
  running=0
  kill -0 "$step" 2>/dev/null && running=1
  touch "$work/released"
  stop_holder
  status=0
  wait "$step" || status=$?
  if ((status != 0 || !running)) || [[ -n $early || $(grep -c '^apt-get ' "$work/calls") != 2 ]] ||
    grep -q 'while another run held' "$work/calls" || [[ $(installs) != cmake ]] ||
    ! grep -q "holds $fake_root/$lock (process $holder, python3)" "$work/output"; then
    failures=$((failures + 1))
    echo "FAIL: another run holds /$lock: wanted a wait, then apt-get update and install of cmake;" \
      "exit status $status, still running after 2 s: $running, calls:"
    sed 's/^/  /' "$work/calls"
    sed 's/^/  output: /' "$work/output"
  else
    echo "ok: waits while another run holds /$lock"
  fi
done

# Held for longer than the step waits: it gives up, names the lock and its
# holder, and never calls apt.
cases=$((cases + 1))
start_holder "$fake_root/var/lib/dpkg/lock-frontend"
status=0
ZUVAR_APT_LOCK_TIMEOUT=1 install_step build || status=$?
stop_holder
said="gave up after 1 s: $fake_root/var/lib/dpkg/lock-frontend (process $holder, python3) still holds it"
if ((status == 0 || status == 124)) || [[ -s $work/calls ]] || ! grep -qF "$said" "$work/output"; then
  failures=$((failures + 1))
  echo "FAIL: a lock held past the wait: wanted exit status other than 0 and 124 (was $status), no apt call, and '$said'; calls:"
  sed 's/^/  /' "$work/calls"
  sed 's/^/  output: /' "$work/output"
else
  echo "ok: gives up on a lock held past its wait, naming it and its holder"
fi

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
