# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the platforms' build-deps.sh share: parts (GMP, MPFR, Qt, ...) built
# from Debian's own sources for another platform and kept in a cache folder
# outside the clone, each under a key made of its source's version, the
# compiler's version, the platform's toolchain file, the function that
# builds it and the keys of the parts it is built with. A changed input
# builds that part anew, an unchanged one is taken as it is. Each part is
# built in a scratch folder and moved into place when it is whole: a
# half-finished build is never taken for a finished one.
#
# Sourced by a platform's script, which then calls, in this order:
#   parts_begin NAME CACHE RELEASE SOURCE-PACKAGE...
#                                               lock the cache, read the
#                                               versions of the sources of
#                                               that Debian release (bookworm)
#   parts_compiler TEXT TOOLCHAIN-FILE          what every key includes
#   build_part PART SOURCE-PACKAGE [PARTS USED] "build_PART scratch source install"
#   parts_finish PART...                        the current folder, printed
# Inside a build function, $cache/${key[PART]} is a part already built.
# Before parts_begin, parts_binary_lists=yes also reads the release's
# binary package lists, for package_closure; part_inputs[PART] holds the
# files a part is built with besides its source (patches), whose contents
# its key includes.

say() { printf '%s-deps: %s\n' "$parts_name" "$*" >&2; }
die() { say "$*"; exit 2; }

declare -A version key part_inputs
parts_keep=()
parts_binary_lists=${parts_binary_lists:-no}

parts_begin() { # name cache release source-packages...
  parts_name=$1 cache=$2 parts_release=$3
  shift 3
  [[ $parts_release =~ ^[a-z]+$ ]] || die "not a Debian release: '$parts_release'"
  mkdir -p "$cache"
  exec 9>"$cache/lock"
  flock 9
  apt_dir=$cache/apt
  apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Get::Only-Source=true"
    -o "APT::Sandbox::User=root"
  )
  update_source_lists
  for name in "$@"; do
    version[$name]=$(source_version "$name")
    [[ -n ${version[$name]} ]] || die "no source package $name in Debian's lists"
  done
}

parts_compiler() { # compiler-text toolchain-file
  compiler=$1
  toolchain_sum=$(sha256sum <"$2")
}

# Debian's source packages through a package list of our own: the machine's
# apt configuration is read, never changed.
debian_mirror() {
  local uri
  uri=$(grep -hoE '(URIs:|^deb) +https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
    grep -oE 'https?://[^ ]+' | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

update_source_lists() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  local signed=/usr/share/keyrings/debian-archive-keyring.gpg mirror
  mirror=$(debian_mirror)
  echo "deb-src [signed-by=$signed] $mirror $parts_release main" >"$apt_dir/sources.list"
  if [[ $parts_binary_lists == yes ]]; then
    printf 'deb [signed-by=%s] %s %s main\n' "$signed" "$mirror" "$parts_release" \
      "$signed" "$mirror" "$parts_release-updates" \
      "$signed" "${mirror%/debian*}/debian-security" "$parts_release-security" >>"$apt_dir/sources.list"
  fi
  # Lists read before will do when the archive cannot be reached now.
  apt-get "${apt_options[@]}" update -qq ||
    compgen -G "$apt_dir/lists/*Sources*" >/dev/null ||
    die "Debian's source lists could not be read"
}

source_version() {
  apt-cache "${apt_options[@]}" showsrc "$1" |
    awk '/^Package:/ {p = $2} /^Version:/ && p == "'"$1"'" {print $2}' | sort -V | tail -n 1
}

# The packages and all they depend on, as apt would install them from the
# release into an empty system: "name version" a line, what a root made of
# them holds.
package_closure() { # packages...
  apt-get "${apt_options[@]}" -o Dir::State::status=/dev/null -s install "$@" |
    awk '/^Inst / {gsub(/[(]/, "", $3); print $2, $3}' | sort
}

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

part_key() { # part source-package [parts it uses]
  local part=$1 source=$2
  shift 2
  local text="$source ${version[$source]}"$'\n'"$compiler"$'\n'"$toolchain_sum"$'\n'
  text+=$(declare -f "build_$part")$'\n'
  [[ -z ${part_inputs[$part]:-} ]] || text+=$(cat ${part_inputs[$part]} | sha256sum)$'\n'
  for used in "$@"; do text+="${key[$used]}"$'\n'; done
  key[$part]=$part-$(printf '%s' "$text" | sha256sum | cut -c1-16)
}

# Builds a part unless the cache has it under its key.
build_part() { # part source-package [parts it uses]
  part_key "$@"
  local part=$1 dir=$cache/${key[$1]}
  [[ -f $dir/.complete ]] && return 0
  local source scratch started=$SECONDS
  source=$(fetch_source "$2")
  scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/zuvar-$parts_name-$part.XXXXXX")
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

# One folder that names each part's, for the program's build; parts of
# older keys are of no use any more. Prints the folder.
parts_finish() { # parts...
  local prefix=$cache/current
  rm -rf "$prefix.new"
  mkdir -p "$prefix.new"
  for part in "$@"; do ln -s "../${key[$part]}" "$prefix.new/$part"; done
  rm -rf "$prefix"
  mv "$prefix.new" "$prefix"
  local keep=(lock apt sources current "${key[@]}" "${parts_keep[@]}")
  for entry in "$cache"/*; do
    name=${entry##*/}
    [[ " ${keep[*]} " == *" $name "* ]] || rm -rf "$entry"
  done
  echo "$prefix"
}
