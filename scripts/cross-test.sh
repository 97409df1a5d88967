#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The model on other processors: sim/ and its tests compiled from their own
# sources with Debian's cross compilers, linked statically and run under
# qemu; then the battery of runs and number input (tests/sim/model_battery),
# whose amd64 output is tests/sim/model_battery.txt, must give the same bits.
# Each processor's MPFR, GMP and GoogleTest are unpacked from Debian's
# packages into a folder of its own; nothing is installed beside the
# machine's libraries.
#
#   ZUVAR_CROSS_DIR     the processors' libraries and builds (default build-cross)
#   ZUVAR_CROSS_ARCHES  which processors (default "arm64 armhf i386 s390x")
#
# Exits with 1 if any processor fails, after trying them all.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${ZUVAR_CROSS_DIR:-build-cross}
read -r -a arches <<<"${ZUVAR_CROSS_ARCHES:-arm64 armhf i386 s390x}"
expected=tests/sim/model_battery.txt
jobs=$(nproc)
failed=()

# Sets the compiler's prefix, the libraries' multiarch folder and the
# emulator of a processor.
describe() {
  case $1 in
    arm64) prefix=aarch64-linux-gnu multiarch=aarch64-linux-gnu emulator=qemu-aarch64-static ;;
    armhf) prefix=arm-linux-gnueabihf multiarch=arm-linux-gnueabihf emulator=qemu-arm-static ;;
    i386) prefix=i686-linux-gnu multiarch=i386-linux-gnu emulator=qemu-i386-static ;;
    s390x) prefix=s390x-linux-gnu multiarch=s390x-linux-gnu emulator=qemu-s390x-static ;;
    *) echo "cross-test: unknown processor '$1'" >&2; return 1 ;;
  esac
}

unpack_libraries() {
  local arch=$1 root=$dir/$1/root
  [[ -f $root/.complete ]] && return 0
  rm -rf "$root" "$dir/$arch/debs"
  mkdir -p "$root" "$dir/$arch/debs"
  (cd "$dir/$arch/debs" &&
    apt-get download -qq "libmpfr-dev:$arch" "libgmp-dev:$arch" "libgtest-dev:$arch")
  for deb in "$dir/$arch"/debs/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
  touch "$root/.complete"
}

# Compiles every source that changed since its object, in parallel, then
# links the two programs.
build() {
  local arch=$1 root=$dir/$1/root out=$dir/$1
  local cxx=$prefix-g++
  local lib=$root/usr/lib/$multiarch
  local flags=(-std=c++20 -O2 -Wall -Wextra -Werror -fno-fast-math -ffp-contract=off
               -isystem "$root/usr/include" -isystem "$root/usr/include/$multiarch"
               -Isim -Itests/support -Itests/sim)
  mkdir -p "$out/obj"
  local newest_header
  newest_header=$(find sim tests/sim tests/support -name '*.h' -printf '%T@\n' | sort -n | tail -1)
  local sources=() source object
  for source in sim/*.cpp tests/sim/*.cpp; do
    object=$out/obj/$(basename "${source%.cpp}").o
    if [[ ! -f $object || $source -nt $object ]] ||
      (($(date -r "$object" +%s) < ${newest_header%.*})); then
      sources+=("$source")
    fi
  done
  if ((${#sources[@]})); then
    printf '%s\n' "${sources[@]}" |
      xargs -P "$jobs" -I{} sh -c "$cxx ${flags[*]} -c {} -o $out/obj/\$(basename {} .cpp).o"
  fi
  local model=()
  for source in sim/*.cpp; do
    model+=("$out/obj/$(basename "${source%.cpp}").o")
  done
  local tests=()
  for source in tests/sim/*_test.cpp; do
    tests+=("$out/obj/$(basename "${source%.cpp}").o")
  done
  local link=(-static -L"$lib" -lmpfr -lgmp -pthread)
  "$cxx" "${model[@]}" "${tests[@]}" -o "$out/sim_tests" -L"$lib" -lgtest_main -lgtest "${link[@]}"
  "$cxx" "${model[@]}" "$out/obj/model_battery.o" -o "$out/model_battery" "${link[@]}"
}

check() {
  local arch=$1
  echo "== cross-test $arch: tests"
  "$emulator" "$dir/$arch/sim_tests" --gtest_brief=1 || return 1
  echo "== cross-test $arch: battery"
  "$emulator" "$dir/$arch/model_battery" "$expected" || return 1
}

for arch in "${arches[@]}"; do
  start=$SECONDS
  echo "== cross-test $arch: build"
  if describe "$arch" && unpack_libraries "$arch" && build "$arch" && check "$arch"; then
    echo "== cross-test $arch: the same bits as amd64 ($((SECONDS - start)) s)"
  else
    echo "== cross-test $arch: FAILED" >&2
    failed+=("$arch")
  fi
done

if ((${#failed[@]})); then
  echo "== cross-test: failed on ${failed[*]}" >&2
  exit 1
fi
echo "== cross-test: ${arches[*]} give the same bits as amd64"
