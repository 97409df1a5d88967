#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program for the browser, built with Debian 13's emscripten in the
# tools' root against the parts that build-deps.sh builds from Debian 13's
# sources; the page is put together, tested and measured on this machine.
#   web/build.sh program   the page in build-web/dist: a folder of static
#                          files that any web server can serve
#   web/build.sh test      the model's tests and battery under node, then
#                          the page in Chromium, Firefox ESR and WebKitGTK
#                          (test/run.sh)
#   web/build.sh bench     passes per second of a run in the page against
#                          the Linux build, what the page weighs, and how
#                          fast it shows and draws in each engine
#
#   WEB_BUILD_DIR  the build folder (default build-web)
#   BUILD_DIR      the native build folder the bench compares with
#                  (default build)
#   JOBS           parallel jobs (default: the number of cores)
set -euo pipefail

what=${1:-}
[[ $what =~ ^(program|test|bench)$ ]] || { echo "usage: $0 program|test|bench" >&2; exit 2; }
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD
build_dir=${WEB_BUILD_DIR:-build-web}
native_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

say() { printf 'web: %s\n' "$*"; }

source web/environment.sh
prefix=$(web/build-deps.sh | tail -n 1)
zuvar_web_emsdk "$(dirname "$prefix")/emsdk"
# The program's build and its tests under node run in the tools' root.
in_root() { zuvar_in_root "$(dirname "$prefix")/root" "$(dirname "$prefix")" "$@"; }
# A build folder configured in another root (another emscripten) starts anew.
root_key=$(readlink "$(dirname "$prefix")/root")
[[ $(cat "$build_dir/.root" 2>/dev/null) == "$root_key" ]] || rm -rf "$build_dir"
mkdir -p "$build_dir"
echo "$root_key" >"$build_dir/.root"

bench=OFF
[[ $what == bench ]] && bench=ON
in_root cmake -S . -B "$build_dir" -G Ninja -DZUVAR_BENCH=$bench \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source_dir/web/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS="-I$prefix/gmp/include -I$prefix/mpfr/include" \
  -DCMAKE_EXE_LINKER_FLAGS="-L$prefix/gmp/lib -L$prefix/mpfr/lib" \
  -DGTest_DIR="$prefix/googletest/lib/cmake/GTest"

# The page: the program, its loader and what makes it an app, each file
# also compressed beside itself for a server that sends it so.
make_page() {
  in_root cmake --build "$build_dir" -j "$jobs" --target zuvar
  local dist=$build_dir/dist
  rm -rf "$dist"
  mkdir -p "$dist"
  cp "$build_dir/zuvar.js" "$build_dir/zuvar.wasm" web/page/page.css web/page/loader.js web/page/unpack.js \
    web/page/fit.js web/page/manifest.webmanifest web/page/index.html "$prefix/decoder/brotli-decoder.wasm" "$dist/"
  cp data/io.github.zuvar.zuvar.svg "$dist/zuvar.svg"
  for size in 192 512; do
    rsvg-convert -w $size -h $size -o "$dist/zuvar-$size.png" data/io.github.zuvar.zuvar.svg
  done
  # The page and its worker name their build, which the worker checks.
  local build_id
  build_id=$(cat "$dist"/* | sha256sum | cut -c1-16)
  sed -i "s/@BUILD_ID@/$build_id/" "$dist/index.html"
  sed "s/@BUILD_ID@/$build_id/" web/page/service-worker.js >"$dist/service-worker.js"
  for file in "$dist"/*.{html,css,js,wasm,webmanifest,svg}; do
    gzip -9 -k -n "$file"
    brotli -q 11 -k "$file"
  done
  say "built $dist ($(du -sh --apparent-size "$dist" | cut -f1) with the compressed copies)"
}

if [[ $what == program ]]; then
  make_page
  exit
fi

if [[ $what == test ]]; then
  in_root cmake --build "$build_dir" -j "$jobs" --target sim_tests model_battery
  in_root ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
  make_page
  web/test/run.sh page-test "$build_dir"
  exit
fi

# The bench's run in a page of its own beside the program's, and the same
# run of the Linux build.
make_page
in_root cmake --build "$build_dir" -j "$jobs" --target run_passes
cp "$build_dir/bench/run_passes.js" "$build_dir/bench/run_passes.wasm" "$build_dir/dist/"
sed -e 's/data-program="zuvar"/data-program="run_passes"/' \
  -e "s/data-wasm-bytes=\"[0-9]*\"/data-wasm-bytes=\"$(stat -c %s "$build_dir/dist/run_passes.wasm")\"/" \
  "$build_dir/dist/index.html" >"$build_dir/dist/run_passes.html"
cmake -S . -B "$native_dir" -DZUVAR_BENCH=ON >/dev/null
cmake --build "$native_dir" -j "$jobs" --target run_passes
web/test/run.sh page-bench "$build_dir" "$native_dir"
