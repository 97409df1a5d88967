#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what the browser's program is linked with, for WebAssembly with
# Debian 13's emscripten, from Debian 13's own sources: GMP, MPFR,
# GoogleTest and a static Qt (Core, Gui, Widgets, Test; the wasm platform)
# without threads. The parts are cached as the Windows ones are
# (scripts/cached-parts.sh); so is the Debian 13 root in which they are
# built (tools-root.sh), whatever release the machine runs: its emscripten
# and Qt's host tools must be the ones of the Qt built.
#
#   ZUVAR_WEB_CACHE  the cache folder (default /var/cache/zuvar-web)
#   JOBS             parallel build jobs (default: the number of cores)
#
# Prints the prefix that holds the built parts as its last line; beside
# them, emsdk is the folder in which Qt's build looks for emscripten, and
# root the tools' root.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${ZUVAR_WEB_CACHE:-/var/cache/zuvar-web}
jobs=${JOBS:-$(nproc)}
# Built from Debian 13's sources, whose versions the parts' keys name.
readonly sources_release=trixie
readonly sources_wanted=(gmp mpfr4 googletest qt6-base brotli)
# What the tools' root holds: the compiler, Qt's host tools, what the
# builds of the parts and of the program run, and what fetches sources.
readonly root_packages=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build make m4 perl
                        python3 python3-fonttools librsvg2-bin dpkg-dev xz-utils)
source "$here/environment.sh"

parts_binary_lists=yes
source "$here/../scripts/cached-parts.sh"
parts_begin web "$cache" "$sources_release" "${sources_wanted[@]}"
# Debian's patches to Qt, then ours.
part_inputs[qt]=$(echo "$here"/qt-patches/*.patch)

# The root, kept under a key made of the packages it holds and their
# versions; a new version of any of them makes a new root.
key[root]=root-$(package_closure "${root_packages[@]}" | sha256sum | cut -c1-16)
root=$cache/${key[root]}
if [[ ! -f $root/packages.txt ]]; then
  say "making the tools' root (this is done once and kept in $cache)"
  # Its base and .debs in this cache, under this cache's lock, rather than
  # behind the clean-machine tests' lock.
  ZUVAR_FRESH_CACHE=$cache/debian "$here/tools-root.sh" "$root" "${root_packages[@]}" >"$cache/root.log" 2>&1 ||
    { tail -n 30 "$cache/root.log" >&2; die "the tools' root could not be made"; }
fi
# A build in the root, which sees the cache and the scratch folders.
in_root() { zuvar_in_root "$root" "$cache ${TMPDIR:-/var/tmp}" "$@"; }
emconfigure() { in_root emconfigure "$@"; }
emmake() { in_root emmake "$@"; }
emcc() { in_root emcc "$@"; }
cmake() { in_root cmake "$@"; }
make() { in_root make "$@"; }

parts_compiler "$(in_root emcc --version | head -n 1)"$'\n'"${key[root]}" "$here/toolchain.cmake"
parts_keep=(emsdk debian root "${key[root]}")
zuvar_web_emsdk "$cache/emsdk"
ln -sfn "${key[root]}" "$cache/root"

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
  # The source as linked copies: a patch writes its files anew and leaves
  # the cached source as Debian made it. Debian's packages of Qt leave out
  # the plugins a program would link by default, which a static Qt needs
  # (the wasm platform): undone.
  cp -al "$2" "$1/src" 2>/dev/null || cp -a "$2" "$1/src"
  patch -s -R -d "$1/src" -p1 <"$2/debian/patches/enable_skip_plugins.patch"
  for fix in ${part_inputs[qt]}; do patch -s -d "$1/src" -p1 <"$fix"; done
  cmake -S "$1/src" -B "$1/build" -G Ninja -Wno-dev \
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

# The page's brotli decoder (brotli_decoder.c): a module of its own, with
# only the decoder and what it shares with the encoder, and no runtime but
# the memory it decodes in, which grows to hold the program.
build_decoder() {
  local c=$2/c
  mkdir -p "$3"
  emcc -Oz -I"$c/include" "$here/brotli_decoder.c" "$c"/dec/*.c "$c"/common/*.c -o "$3/brotli-decoder.wasm" \
    --no-entry -sSTANDALONE_WASM -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=65536 \
    -sINITIAL_MEMORY=262144 -sEXPORTED_FUNCTIONS=_zuvar_brotli_decode,_malloc,_free >"$1/log" 2>&1 ||
    { tail -n 40 "$1/log" >&2; die "the brotli decoder did not build"; }
}
part_inputs[decoder]=$here/brotli_decoder.c

build_part gmp gmp
build_part mpfr mpfr4 gmp
build_part googletest googletest
build_part qt qt6-base
build_part decoder brotli
parts_finish gmp mpfr googletest qt decoder
