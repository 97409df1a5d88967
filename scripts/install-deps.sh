#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that are missing for the given purposes. A
# machine that has them all asks no registry. The program brings its own
# fonts; Debian's Liberation fonts are only for a test, which makes of them
# faces that carry the family names of the program's.
#   build  the program and its tests
#   bench  the benchmarks, with the chart libraries they compare against and
#          callgrind (valgrind), which counts the instructions of a pass
#   profile  the profile of a run's passes (valgrind's callgrind)
#   fuzz   the number-input fuzzer (clang, libFuzzer)
#   stress the test suite under load (stress-ng; taskset is in util-linux)
#   cross  the model built for other processors: Debian's cross compilers and
#          qemu; the package lists of those processors, from which
#          scripts/cross-test.sh takes their MPFR, GMP and GoogleTest
#   lint   the licence check of the sources (reuse)
#   fresh  the clean-machine test (debootstrap, git)
#   a11y   reading the window through the accessibility bus (AT-SPI)
#   package  the Debian package (dpkg-shlibdeps, rsvg-convert for the PNG
#          icons) and its checks (desktop-file-validate, appstreamcli,
#          lintian; convert for the installed program's screenshot)
#   windows  the Windows program and its tests: Debian's MinGW-w64 cross
#          compiler, Wine, NSIS, zip, and what building Qt, GMP and MPFR
#          from Debian's sources takes
#   web    the program for the browser and its tests: Debian's emscripten,
#          node and npm (a node that came from elsewhere will do), Chromium,
#          the compressors, and what building Qt, GMP and MPFR takes
set -euo pipefail

foreign=() # processors whose libraries are installed beside the machine's own
packages=(cmake make g++ libmpfr-dev libgmp-dev qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev
          libgtest-dev python3-fonttools fonts-liberation)
for purpose in "$@"; do
  case "$purpose" in
    build) ;;
    bench) packages+=(libbenchmark-dev qt6-charts-dev libqt6opengl6-dev libqcustomplot-dev valgrind) ;;
    profile) packages+=(valgrind) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    stress) packages+=(stress-ng) ;;
    cross)
      packages+=(qemu-user-static g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
                 g++-s390x-linux-gnu)
      foreign+=(arm64 armhf i386 s390x)
      ;;
    lint) packages+=(reuse) ;;
    fresh) packages+=(debootstrap git) ;;
    a11y) packages+=(at-spi2-core python3-pyatspi dbus xvfb xauth) ;;
    package) packages+=(dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian imagemagick) ;;
    windows)
      packages+=(g++-mingw-w64-x86-64-posix wine64 nsis zip ninja-build m4 perl dpkg-dev xz-utils
                 debian-archive-keyring qt6-base-dev-tools librsvg2-bin imagemagick)
      ;;
    web)
      packages+=(emscripten chromium brotli gzip ninja-build m4 perl dpkg-dev xz-utils
                 debian-archive-keyring qt6-base-dev-tools librsvg2-bin)
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) echo "install-deps: unknown purpose '$purpose'" >&2; exit 2 ;;
  esac
done

# dpkg-query gives a line for each architecture it knows a package in, and
# a machine may hold another processor's build beside its own: the
# machine's own build, or an architecture-independent one, must be there.
native=$(dpkg --print-architecture)
installed() {
  dpkg-query -W -f='${Status}\t${Architecture}\n' "$1" 2>/dev/null |
    awk -F '\t' -v native="$native" \
      '$1 == "install ok installed" && ($2 == native || $2 == "all") {found = 1} END {exit !found}'
}
missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
# Only the package lists of another processor are needed, never its
# packages installed beside the machine's own.
missing_foreign=()
for arch in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || missing_foreign+=("$arch")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_foreign[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
for arch in "${missing_foreign[@]}"; do
  echo "Adding the package lists of $arch"
  "${sudo[@]}" dpkg --add-architecture "$arch"
done
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
