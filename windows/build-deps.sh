#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what the Windows program is linked with, for x86_64-w64-mingw32,
# from Debian's own sources: GMP, MPFR, GoogleTest and a static Qt (Core,
# Gui, Widgets, Test; the windows and offscreen platforms). Everything lands
# in a cache folder outside the clone, under a key made of the sources'
# versions, the compiler's version and the files of this folder, so a
# changed input builds anew and an unchanged one is taken as it is. Each
# part is built in a scratch folder and moved into place when it is whole:
# a half-finished build is never taken for a finished one.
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
readonly sources_wanted=(gmp mpfr4 googletest qt6-base)

say() { printf 'windows-deps: %s\n' "$*" >&2; }
die() { say "$*"; exit 2; }

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

# Debian's source packages through a package list of our own: the machine's
# apt configuration is read, never changed.
debian_mirror() {
  local uri
  uri=$(grep -hoE '(URIs:|^deb) +https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
    grep -oE 'https?://[^ ]+' | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

apt_dir=$cache/apt
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Get::Only-Source=true"
  -o "APT::Sandbox::User=root"
)
update_source_lists() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) bookworm main" \
    >"$apt_dir/sources.list"
  # Lists read before will do when the archive cannot be reached now.
  apt-get "${apt_options[@]}" update -qq ||
    compgen -G "$apt_dir/lists/*Sources*" >/dev/null ||
    die "Debian's source lists could not be read"
}

source_version() {
  apt-cache "${apt_options[@]}" showsrc "$1" |
    awk '/^Package:/ {p = $2} /^Version:/ && p == "'"$1"'" {print $2}' | sort -V | tail -n 1
}

update_source_lists
declare -A version
for name in "${sources_wanted[@]}"; do
  version[$name]=$(source_version "$name")
  [[ -n ${version[$name]} ]] || die "no source package $name in Debian's lists"
done
compiler=$("$host-g++-posix" --version | head -n 1)
toolchain_sum=$(sha256sum <"$here/toolchain.cmake")

fetch_source() { # name -> the unpacked source folder, Debian's patches applied
  local name=$1 dir=$cache/sources/$1-${version[$1]}
  if [[ ! -f $dir/.unpacked ]]; then
    say "fetching the source of $name ${version[$name]}"
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && apt-get "${apt_options[@]}" source -qq "$name=${version[$name]}" >/dev/null)
    local unpacked
    unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    mv "$unpacked" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# The key of a part: its source's version, the compiler, the toolchain file,
# the function that builds it and the keys of the parts it is built with.
declare -A key
part_key() { # part source-package [parts it uses]
  local part=$1 source=$2
  shift 2
  local text="$source ${version[$source]}"$'\n'"$compiler"$'\n'"$toolchain_sum"$'\n'
  text+=$(declare -f "build_$part")$'\n'
  for used in "$@"; do text+="${key[$used]}"$'\n'; done
  key[$part]=$part-$(printf '%s' "$text" | sha256sum | cut -c1-16)
}

# Builds a part unless the cache has it under its key: "build_PART scratch
# source install" into a folder that becomes the cache's only when whole.
build_part() { # part source-package [parts it uses]
  part_key "$@"
  local part=$1 dir=$cache/${key[$1]}
  [[ -f $dir/.complete ]] && return 0
  local source scratch started=$SECONDS
  source=$(fetch_source "$2")
  scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/zuvar-windows-$part.XXXXXX")
  rm -rf "$dir" "$dir.partial"
  say "building $part (this is done once and kept in $cache)"
  "build_$part" "$scratch" "$source" "$dir.partial"
  # Its licence and notices, as Debian states them, go with the program.
  cp "$source/debian/copyright" "$dir.partial/notices.txt"
  touch "$dir.partial/.complete"
  mv "$dir.partial" "$dir"
  rm -rf "$scratch"
  say "$part built in $((SECONDS - started)) s"
}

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
# One folder that names each part's, for the program's build; parts of
# older keys are of no use any more.
prefix=$cache/current
rm -rf "$prefix.new"
mkdir -p "$prefix.new"
for part in gmp mpfr googletest qt; do ln -s "../${key[$part]}" "$prefix.new/$part"; done
rm -rf "$prefix"
mv "$prefix.new" "$prefix"
keep=(lock apt sources current "${key[@]}")
for entry in "$cache"/*; do
  name=${entry##*/}
  [[ " ${keep[*]} " == *" $name "* ]] || rm -rf "$entry"
done
echo "$prefix"
