#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that are missing for the given purposes. A
# machine that has them all asks no registry. The program brings its own
# fonts, so no font package is needed.
#   build  the program and its tests
#   bench  the benchmarks, with the chart libraries they compare against
#   profile  the profile of a run's passes (valgrind's callgrind)
#   fuzz   the number-input fuzzer (clang, libFuzzer)
#   stress the test suite under load (stress-ng; taskset is in util-linux)
#   lint   the licence check of the sources (reuse)
#   fresh  the clean-machine test (debootstrap, git)
#   a11y   reading the window through the accessibility bus (AT-SPI)
#   package  the Debian package (dpkg-shlibdeps, rsvg-convert for the PNG
#          icons) and its checks (desktop-file-validate, appstreamcli,
#          lintian; convert for the installed program's screenshot)
set -euo pipefail

packages=(cmake make g++ libmpfr-dev libgmp-dev qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev)
for purpose in "$@"; do
  case "$purpose" in
    build) ;;
    bench) packages+=(libbenchmark-dev qt6-charts-dev libqt6opengl6-dev libqcustomplot-dev) ;;
    profile) packages+=(valgrind) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    stress) packages+=(stress-ng) ;;
    lint) packages+=(reuse) ;;
    fresh) packages+=(debootstrap git) ;;
    a11y) packages+=(at-spi2-core python3-pyatspi dbus xvfb xauth) ;;
    package) packages+=(dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian imagemagick) ;;
    *) echo "install-deps: unknown purpose '$purpose'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
