#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program, cross-built on Debian 12 against the parts that
# build-deps.sh builds from Debian's sources.
#   windows/build.sh program   Zuvar.exe, the portable zip and the installer
#                              in build-windows/dist
#   windows/build.sh test      the whole suite, built for Windows and run
#                              under Wine on the offscreen platform
#   windows/build.sh bench     passes per second of the same run under Wine
#                              and in the Linux build, side by side, then
#                              the same with everything on one processor
#
#   WINDOWS_BUILD_DIR  the build folder (default build-windows)
#   BUILD_DIR          the native build folder the bench compares with
#                      (default build)
#   JOBS               parallel jobs (default: the number of cores)
set -euo pipefail

what=${1:-}
[[ $what =~ ^(program|test|bench)$ ]] || { echo "usage: $0 program|test|bench" >&2; exit 2; }
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD
build_dir=${WINDOWS_BUILD_DIR:-build-windows}
native_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

say() { printf 'windows: %s\n' "$*"; }

prefix=$(windows/build-deps.sh | tail -n 1)

testing=OFF bench=OFF
[[ $what == test ]] && testing=ON
[[ $what == bench ]] && bench=ON
cmake -S . -B "$build_dir" -G Ninja -DZUVAR_BENCH=$bench \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source_dir/windows/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing \
  -DCMAKE_CXX_FLAGS="-I$prefix/gmp/include -I$prefix/mpfr/include" \
  -DCMAKE_EXE_LINKER_FLAGS="-L$prefix/gmp/lib -L$prefix/mpfr/lib" \
  -DGTest_DIR="$prefix/googletest/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/windows/wine-run.sh"

# One Wine prefix for the build, made once, and one Wine server for all the
# programs a step runs, so that each does not start its own.
export WINEPREFIX=$PWD/$build_dir/wineprefix
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
stop_wine() { /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  say "making the Wine prefix"
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w # until the prefix is written
  [[ -f $WINEPREFIX/system.reg ]] || { say "Wine could not make its prefix"; exit 1; }
fi
# `start_wine [prefix...]`: the server, started under the prefix (one may
# run already). Wine's own services start with the first program and live
# on with the server: started here, they hold no test's output open.
start_wine() {
  "$@" /usr/lib/wine/wineserver -p || true
  "$@" /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
}
start_wine

if [[ $what == test ]]; then
  cmake --build "$build_dir" -j "$jobs"
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
  exit
fi

if [[ $what == bench ]]; then
  # The same run of 2,000 passes in the window, offscreen, in turns; this
  # machine's speed drifts within seconds, so each round's Wine rate is set
  # against the Linux rate of the same round, and the figure is the median
  # of the rounds' ratios.
  cmake --build "$build_dir" -j "$jobs" --target run_passes
  cmake -S . -B "$native_dir" -DZUVAR_BENCH=ON >/dev/null
  cmake --build "$native_dir" -j "$jobs" --target run_passes
  rate() { "$@" 2000 | sed -n 's/.* passes, \([0-9.]*\) per second.*/\1/p'; }
  # `rounds [prefix...]`: the nine rounds, each program started under the
  # prefix; prints the median ratio.
  rounds() {
    local ratios=() round linux wine
    for round in 1 2 3 4 5 6 7 8 9; do
      linux=$(rate "$@" "$native_dir/bench/run_passes")
      wine=$(rate "$@" windows/wine-run.sh "$build_dir/run_passes.exe")
      ratios+=("$(awk -v l="$linux" -v w="$wine" 'BEGIN { printf "%.3f", w / l }')")
      say "round $round: Linux $linux passes/s, Wine $wine passes/s, ratio ${ratios[-1]}" >&2
    done
    printf '%s\n' "${ratios[@]}" | sort -g | sed -n 5p
  }
  median=$(rounds)
  # Under Wine, each of the 7 window-system calls of a pass is a round trip
  # to the Wine server. Where the program and the server wait on different
  # processors, each trip wakes an idle one, which on a virtual machine
  # costs more than the pass's own work; on one processor the rates compare
  # the programs, as the other benches that compare rates do
  # (bench/one_processor.h).
  processor=$(awk '{ print $39 }' /proc/self/stat)
  stop_wine
  start_wine taskset -c "$processor"
  say "the same rounds on processor $processor alone, the Wine server's included"
  one_median=$(rounds taskset -c "$processor")
  printf 'windows passrate_wine/linux = %.2f (median of 9 rounds)\n' "$median"
  printf 'windows passrate_wine/linux on one processor = %.2f (median of 9 rounds)\n' "$one_median"
  exit
fi

cmake --build "$build_dir" -j "$jobs" --target zuvar
version=$(sed -n 's/^project(zuvar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist=$build_dir/dist
rm -rf "$dist"
mkdir -p "$dist/Zuvar"
x86_64-w64-mingw32-strip -o "$dist/Zuvar/Zuvar.exe" "$build_dir/Zuvar.exe"
# What the program carries and under which terms, and the READMEs, as
# Windows reads them.
windows/package-texts.sh "$dist/Zuvar" "$version" "$prefix"
windows/check-texts.sh "$dist/Zuvar" "$version"
(cd "$dist" && zip -q -r -X "Zuvar-$version-windows-x64.zip" Zuvar)
makensis -V2 -DVERSION="$version" -DSOURCE="$PWD/$dist/Zuvar" \
  -DICON="$PWD/$build_dir/zuvar.ico" -DOUTFILE="$PWD/$dist/Zuvar-$version-setup.exe" \
  windows/installer.nsi
say "built $dist/Zuvar/Zuvar.exe, $dist/Zuvar-$version-windows-x64.zip and $dist/Zuvar-$version-setup.exe"

# The installer as a school's administrator runs it: silently, then the
# uninstaller the same way, which must leave nothing behind. Each waits for
# Wine to finish what the program started (the uninstaller runs from a copy).
stop_wine
installed="$WINEPREFIX/drive_c/Program Files/Zuvar"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zuvar.lnk"
/usr/lib/wine/wine64 "$dist/Zuvar-$version-setup.exe" /S && /usr/lib/wine/wineserver -w
[[ -f $installed/Zuvar.exe && -f $installed/Uninstall.exe && -f $start_menu ]] ||
  { say "the silent install left no program, uninstaller or Start-menu entry"; exit 1; }
windows/check-uninstall-entry.sh "$WINEPREFIX/system.reg" "$version" "$installed"
/usr/lib/wine/wine64 'C:\Program Files\Zuvar\Uninstall.exe' /S && /usr/lib/wine/wineserver -w
if [[ -e $installed || -e $start_menu ]] || grep -q 'Uninstall\\\\Zuvar\]' "$WINEPREFIX/system.reg"; then
  say "the silent uninstall left something behind"
  exit 1
fi
say "the installer installs and uninstalls silently, leaving nothing behind"
