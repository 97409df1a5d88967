#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what the browser's program is linked with, for WebAssembly with
# Debian's emscripten, from Debian's own sources: GMP, MPFR, GoogleTest and
# a static Qt (Core, Gui, Widgets, Test; the wasm platform) without
# threads. The parts are cached as the Windows ones are
# (scripts/cached-parts.sh).
#
#   ZUVAR_WEB_CACHE  the cache folder (default /var/cache/zuvar-web)
#   JOBS             parallel build jobs (default: the number of cores)
#
# Prints the prefix that holds the built parts as its last line; beside
# them, emsdk is the folder in which Qt's build looks for emscripten.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${ZUVAR_WEB_CACHE:-/var/cache/zuvar-web}
jobs=${JOBS:-$(nproc)}
# Built from Debian 12's sources, whose versions the parts' keys name.
readonly sources_release=bookworm
readonly sources_wanted=(gmp mpfr4 googletest qt6-base)
source "$here/environment.sh"

source "$here/../scripts/cached-parts.sh"
parts_begin web "$cache" "$sources_release" "${sources_wanted[@]}"
parts_compiler "$(emcc --version | head -n 1)" "$here/toolchain.cmake"
parts_keep=(emsdk)
zuvar_web_emsdk "$cache/emsdk"

build_gmp() {
  cp -a "$2/." "$1/src"
  # Debian's source leaves out the manual, which configure still names.
  mkdir -p "$1/src/doc"
  printf 'all install install-data install-exec check clean distclean uninstall:\n' >"$1/src/doc/Makefile.in"
  (cd "$1/src" && emconfigure ./configure -q --host=none --prefix="$3" --disable-assembly \
    --disable-shared --enable-static --disable-cxx && emmake make -s -j "$jobs" && make -s install) \
    >"$1/log" 2>&1 || { tail -n 40 "$1/log" >&2; die "GMP did not build"; }
}

build_mpfr() {
  (cd "$1" && emconfigure "$2/configure" -q --host=none --prefix="$3" --disable-shared \
    --enable-static --disable-thread-safe --with-gmp="$cache/${key[gmp]}" &&
    emmake make -s -j "$jobs" && make -s install) \
    >"$1/log" 2>&1 || { tail -n 40 "$1/log" >&2; die "MPFR did not build"; }
}

# The tests catch what they expect thrown: built with exceptions.
build_googletest() {
  cmake -S "$2" -B "$1/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$3" -DBUILD_GMOCK=ON \
    -DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON >"$1/log" 2>&1 &&
    cmake --build "$1/build" -j "$jobs" >>"$1/log" 2>&1 && cmake --install "$1/build" >>"$1/log" 2>&1 ||
    { tail -n 40 "$1/log" >&2; die "GoogleTest did not build"; }
}

# Only what the program and its tests use, without threads. OpenGL (ES 2)
# stays: the wasm platform's backing store is built only with it. Qt brings
# its own zlib, PNG, PCRE2, FreeType and HarfBuzz. Optimised for size, as
# every byte of it is downloaded: a fifth less to send, and the run's hot
# paths stay in the program's own code, built for speed.
build_qt() {
  local features=(
    sql network dbus printsupport concurrent xml thread tabletevent icu zstd jpeg gif ico
    sessionmanager glib system_zlib system_pcre2 system_png system_jpeg system_freetype
    system_harfbuzz system_doubleconversion sql_sqlite vulkan
  )
  local off=()
  for feature in "${features[@]}"; do off+=("-DFEATURE_$feature=OFF"); done
  cmake -S "$2" -B "$1/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$3" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_GENERATE_SBOM=OFF "${off[@]}" -DFEATURE_optimize_size=ON \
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
