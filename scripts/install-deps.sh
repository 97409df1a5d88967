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
#   web    the program for the browser and its tests: debootstrap for the
#          Debian 13 root in which it is built (with Debian 13's emscripten
#          and Qt's tools), node and npm (a node that came from elsewhere
#          will do), Chromium, Firefox ESR and WebKitGTK (its WebDriver and
#          MiniBrowser, with Mesa's drivers, and the locales' sources its
#          languages are made from) with an X server to run in (Xvfb), the
#          compressors, rsvg-convert and what fetches Debian's sources
#
# Debian 12 (bookworm) and 13 (trixie) name a few of these differently; the
# release is read from /etc/os-release. A derivative that names its Debian
# base there (DEBIAN_CODENAME, as LMDE does) is taken for that release. For
# any other (Ubuntu, Mint, Debian's testing) the machine's package lists
# decide: a name is asked for when they hold a package of that name, not
# only a package that provides it; and the clang runtime is that of the
# release's own clang.
#
# It waits for another apt or dpkg run that holds the package manager's
# locks (scripts/package-manager-lock.sh: at most ZUVAR_APT_LOCK_TIMEOUT
# seconds, 600 unless set).
set -euo pipefail

say() { printf 'install-deps: %s\n' "$*" >&2; }

# ZUVAR_OS_RELEASE: another machine's os-release, for the tests.
os_release=${ZUVAR_OS_RELEASE:-/etc/os-release}
# shellcheck source=/dev/null
release=$(. "$os_release" && echo "${DEBIAN_CODENAME:-${VERSION_CODENAME:-}}")
release_note=""
case $release in
  bookworm)
    clang_runtime=libclang-rt-14-dev
    # Debian 12's QtOpenGL headers are a package of their own; Debian 13's
    # are in qt6-base-dev, which only provides this name.
    qt_opengl_dev=(libqt6opengl6-dev)
    # The SVG icon engine and image format: in libqt6svg6 on Debian 12,
    # which qt6-svg-dev brings; a package of their own on Debian 13.
    svg_plugins=()
    # WebKitGTK's WebDriver: webkit2gtk-driver on Debian 12; Debian 13
    # names it webkitgtk-webdriver and keeps the old name as a dummy.
    webkit_driver=webkit2gtk-driver
    ;;
  trixie)
    clang_runtime=libclang-rt-19-dev
    qt_opengl_dev=()
    svg_plugins=(qt6-svg-plugins)
    webkit_driver=webkitgtk-webdriver
    ;;
  *)
    release_note="'${release:-unknown}' is neither Debian 12 nor 13: the package lists chose the names"
    real_package() { [[ -n $(apt-cache show --no-all-versions "$1" 2>/dev/null) ]]; }
    qt_opengl_dev=()
    real_package libqt6opengl6-dev && qt_opengl_dev=(libqt6opengl6-dev)
    svg_plugins=()
    real_package qt6-svg-plugins && svg_plugins=(qt6-svg-plugins)
    webkit_driver=webkit2gtk-driver
    real_package webkitgtk-webdriver && webkit_driver=webkitgtk-webdriver
    # libFuzzer and the sanitizers come with the runtime of the clang that
    # the release's package clang brings.
    clang_runtime=$(apt-cache depends clang 2>/dev/null |
      sed -n 's/^ *Depends: clang-\([0-9]*\)$/libclang-rt-\1-dev/p' | head -n 1)
    : "${clang_runtime:=libclang-rt-19-dev}"
    ;;
esac

foreign=() # processors whose libraries are installed beside the machine's own
packages=(cmake make g++ libmpfr-dev libgmp-dev qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev
          libgtest-dev python3-fonttools fonts-liberation)
for purpose in "$@"; do
  case "$purpose" in
    build) ;;
    bench) packages+=(libbenchmark-dev qt6-charts-dev "${qt_opengl_dev[@]}" libqcustomplot-dev valgrind) ;;
    profile) packages+=(valgrind) ;;
    fuzz) packages+=(clang "$clang_runtime") ;;
    stress) packages+=(stress-ng) ;;
    cross)
      packages+=(qemu-user-static g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
                 g++-s390x-linux-gnu)
      foreign+=(arm64 armhf i386 s390x)
      ;;
    lint) packages+=(reuse) ;;
    fresh) packages+=(debootstrap git) ;;
    a11y) packages+=(at-spi2-core python3-pyatspi dbus xvfb xauth) ;;
    package) packages+=(dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian imagemagick "${svg_plugins[@]}") ;;
    windows)
      packages+=(g++-mingw-w64-x86-64-posix wine64 nsis zip ninja-build m4 perl dpkg-dev xz-utils
                 debian-archive-keyring qt6-base-dev-tools librsvg2-bin imagemagick)
      ;;
    web)
      packages+=(debootstrap chromium firefox-esr "$webkit_driver" libwebkit2gtk-4.1-0 libgl1-mesa-dri locales
                 xvfb xauth brotli gzip dpkg-dev xz-utils debian-archive-keyring librsvg2-bin)
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) say "unknown purpose '$purpose'"; exit 2 ;;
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

[[ -z $release_note ]] || say "$release_note"
export DEBIAN_FRONTEND=noninteractive
# sudo leaves the caller's environment behind: apt is told again that no one
# answers its questions.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo env DEBIAN_FRONTEND=noninteractive)
# shellcheck source=scripts/package-manager-lock.sh
source "$(dirname "${BASH_SOURCE[0]}")/package-manager-lock.sh"
for arch in "${missing_foreign[@]}"; do
  echo "Adding the package lists of $arch"
  wait_for_package_manager
  "${sudo[@]}" dpkg --add-architecture "$arch"
done
apt_get_waiting "${sudo[@]}" -- update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing Debian packages: ${missing[*]}"
apt_get_waiting "${sudo[@]}" -- install -y -qq --no-install-recommends "${missing[@]}"
