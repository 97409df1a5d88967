#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what the Windows program is linked with, for x86_64-w64-mingw32,
# from Debian's own sources: GMP, MPFR, GoogleTest and a static Qt (Core,
# Gui, Widgets, Test; the windows and offscreen platforms). Everything lands
# in a cache folder outside the clone, under a key made of the sources'
# versions, the compiler's version and the files of this folder
# (scripts/cached-parts.sh, shared with the browser's build).
#
#   ZUVAR_WINDOWS_CACHE  the cache folder (default /var/cache/zuvar-windows)
#   JOBS                 parallel build jobs (default: the number of cores)
#
# Prints the prefix that holds the built parts as its last line.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${ZUVAR_WINDOWS_CACHE:-/var/cache/zuvar-windows}
jobs=${JOBS:-$(nproc)}
readonly host=x86_64-w64-mingw32
# Built from Debian 12's sources, whose versions the parts' keys name.
readonly sources_release=bookworm
readonly sources_wanted=(gmp mpfr4 googletest qt6-base)

source "$here/../scripts/cached-parts.sh"
parts_begin windows "$cache" "$sources_release" "${sources_wanted[@]}"
parts_compiler "$("$host-g++-posix" --version | head -n 1)" "$here/toolchain.cmake"

build_gmp() {
  cp -a "$2/." "$1/src"
  # Debian's source leaves out the manual, which configure still names.
  mkdir -p "$1/src/doc"
  printf 'all install install-data install-exec check clean distclean uninstall:\n' >"$1/src/doc/Makefile.in"
  (cd "$1/src" && ./configure -q --host=$host --prefix="$3" --disable-shared --enable-static \
    CC=$host-gcc-posix && make -s -j "$jobs" && make -s install) >"$1/log" 2>&1 ||
    { tail -n 40 "$1/log" >&2; die "GMP did not build"; }
}

build_mpfr() {
  (cd "$1" && "$2/configure" -q --host=$host --prefix="$3" --disable-shared --enable-static \
    --with-gmp="$cache/${key[gmp]}" CC=$host-gcc-posix && make -s -j "$jobs" && make -s install) \
    >"$1/log" 2>&1 || { tail -n 40 "$1/log" >&2; die "MPFR did not build"; }
}

build_googletest() {
  cmake -S "$2" -B "$1/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$3" -DBUILD_GMOCK=ON \
    -Dgtest_force_shared_crt=ON >"$1/log" 2>&1 &&
    cmake --build "$1/build" -j "$jobs" >>"$1/log" 2>&1 && cmake --install "$1/build" >>"$1/log" 2>&1 ||
    { tail -n 40 "$1/log" >&2; die "GoogleTest did not build"; }
}

# Only what the program and its tests use. The windows platform draws text
# through FreeType as on Linux (the program asks for it at start), so the
# DirectWrite font database is left out; Qt brings its own zlib, PNG,
# PCRE2, FreeType and HarfBuzz, since Debian has no MinGW builds of them.
build_qt() {
  local features=(
    sql network dbus opengl vulkan printsupport concurrent xml tabletevent
    direct2d direct2d1_1 directwrite directwrite3 icu zstd jpeg gif ico sessionmanager
    system_zlib system_pcre2 system_png system_jpeg system_freetype system_harfbuzz
    system_doubleconversion sql_sqlite
  )
  local off=()
  for feature in "${features[@]}"; do off+=("-DFEATURE_$feature=OFF"); done
  cmake -S "$2" -B "$1/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$3" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_GENERATE_SBOM=OFF -DINPUT_opengl=no "${off[@]}" \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_freetype=ON \
    -DINPUT_freetype=qt -DINPUT_harfbuzz=qt -DINPUT_pcre=qt -DINPUT_libpng=qt -DINPUT_zlib=qt \
    >"$1/log" 2>&1 || { tail -n 60 "$1/log" >&2; die "Qt's configuration failed"; }
  cmake --build "$1/build" -j "$jobs" >>"$1/log" 2>&1 || { tail -n 60 "$1/log" >&2; die "Qt did not build"; }
  cmake --install "$1/build" >>"$1/log" 2>&1 || { tail -n 40 "$1/log" >&2; die "Qt did not install"; }
}

build_part gmp gmp
build_part mpfr mpfr4 gmp
build_part googletest googletest
build_part qt qt6-base
parts_finish gmp mpfr googletest qt
