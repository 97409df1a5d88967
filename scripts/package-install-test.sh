#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian package that `make package` built into a clean Debian
# 12 or 13 (ZUVAR_DEBIAN, as for scripts/fresh-test.sh), as a teacher would: `apt-get install ./zuvar_*.deb` in a fresh
# debootstrap root (the base and the .debs cached as for the fresh test,
# under the same lock), without recommended packages, so that the package's
# own Depends must bring everything. Then installs the test's tools (Xvfb,
# xdotool, xwd, xprop), starts zuvar under Xvfb, waits for its window
# "Zuvar", takes a screenshot, checks that every shared object the program
# loaded came with the package, and checks that `apt-get remove zuvar` leaves
# none of its files. Needs root (debootstrap, chroot, mounts).
#
#   scripts/package-install-test.sh PACKAGE_DIR
#
#   PACKAGE_DIR                 holds exactly one zuvar_*_amd64.deb
#   ZUVAR_PACKAGE_SCREENSHOT    where the screenshot of the window goes, as
#                               PNG (default /tmp/zuvar-installed.png)
#   ZUVAR_PACKAGE_TEST_TIMEOUT  time limit of the whole run in minutes
#                               (default 20)
#   ZUVAR_DEBIAN, ZUVAR_FRESH_CACHE, TMPDIR  as for scripts/fresh-test.sh
#
# Exits 0 when every step passed, 124 when the time limit ends the run.
set -euo pipefail

readonly test_name=package-test limit_variable=ZUVAR_PACKAGE_TEST_TIMEOUT
limit_minutes=${ZUVAR_PACKAGE_TEST_TIMEOUT:-20}
# shellcheck source=scripts/chroot-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/chroot-lib.sh"
host_needs+=(dpkg-deb:dpkg convert:imagemagick)

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly here
screenshot=${ZUVAR_PACKAGE_SCREENSHOT:-/tmp/zuvar-installed.png}
passed=0

# Called from the exit trap, which shellcheck cannot see.
# shellcheck disable=SC2317
report_result() {
  if ((passed)); then
    say "$deb_name installs on a clean $debian_name, shows its window and removes cleanly"
  fi
}

find_package() {
  local dir=$1 debs
  [[ -d $dir ]] || die "no folder '$dir'; run make package"
  shopt -s nullglob
  debs=("$dir"/zuvar_*_amd64.deb)
  shopt -u nullglob
  ((${#debs[@]} == 1)) || die "expected one zuvar_*_amd64.deb in '$dir', found ${#debs[@]}; run make package"
  deb_path=$(realpath -- "${debs[0]}")
  deb_name=$(basename -- "$deb_path")
  # The name goes into a command line inside the root: keep it plain.
  [[ $deb_name =~ ^zuvar_[A-Za-z0-9.+~-]+_amd64\.deb$ ]] || die "unexpected package file name '$deb_name'"
  [[ $(dpkg-deb --field "$deb_path" Package) == zuvar ]] || die "$deb_name is not the zuvar package"
  [[ $screenshot == *.png ]] || die "ZUVAR_PACKAGE_SCREENSHOT must name a .png file, not '$screenshot'"
  screenshot=$(realpath -m -- "$screenshot")
}

copy_in() {
  local work=$root/root/package-test
  mkdir -p -- "$work"
  cp -- "$deb_path" "$work/$deb_name"
  install -m 755 -- "$here/package-in-root.sh" "$work/in-root.sh"
}

# The screenshot leaves the root before the root is removed; convert reads
# it as XWD and writes PNG whatever the names look like.
save_screenshot() {
  local shot=$root/root/package-test/screen.xwd
  [[ -f $shot && ! -L $shot ]] || die "no screenshot was taken"
  convert "xwd:$shot" "png:$screenshot"
  say "screenshot of the installed program: $screenshot"
}

main() {
  check_settings
  begin_phase "check this machine, lock the cache"
  ensure_host_tools
  find_package "$1"
  take_lock
  end_phase

  start_run
  say "$debian_name; package $deb_name; cache $release_cache; time limit $limit_minutes minutes"

  install_base_root

  begin_phase "prepare the root: apt, mounts, the package"
  configure_apt
  mount_all
  copy_in
  end_phase

  begin_phase "apt-get install ./$deb_name"
  # The root's shell expands $DEB, not this one.
  # shellcheck disable=SC2016
  in_root 'cd /root/package-test && apt-get update -q &&
           apt-get install -y -q --no-install-recommends "./$DEB"' \
    DEBIAN_FRONTEND=noninteractive DEB="$deb_name"
  in_root 'bash /root/package-test/in-root.sh installed'
  end_phase

  # Only now, so that nothing they bring can stand in for a dependency
  # that the package forgot; the loaded check below proves it. With them
  # comes the one part of a desktop that the window needs and every desktop
  # has: the hicolor theme's index, without which Qt finds no theme icon.
  begin_phase "install Xvfb, xdotool, xwd, xprop; hicolor"
  in_root 'apt-get install -y -q --no-install-recommends \
             xvfb xauth xdotool x11-apps x11-utils hicolor-icon-theme' \
    DEBIAN_FRONTEND=noninteractive
  end_phase

  begin_phase "start zuvar under Xvfb, find its window"
  in_root 'bash /root/package-test/in-root.sh run'
  save_screenshot
  in_root 'bash /root/package-test/in-root.sh loaded'
  end_phase

  begin_phase "apt-get remove zuvar"
  in_root 'apt-get remove -y -q zuvar' DEBIAN_FRONTEND=noninteractive
  in_root 'bash /root/package-test/in-root.sh removed'
  end_phase
  passed=1
}

(($# == 1)) || { echo "usage: $0 PACKAGE_DIR" >&2; exit 2; }
main "$1"
