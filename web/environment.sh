# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What Debian's emscripten needs around it, for the scripts of this folder.

# emcc's JavaScript tools (acorn) are in Debian's folder of node modules,
# where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSCRIPTEN=/usr/share/emscripten

# Qt's build finds emscripten through an emsdk folder: a .emscripten file
# that names its root, and emcc, em++ and the cmake modules there. One
# made of links to Debian's emscripten will do.
zuvar_web_emsdk() { # folder
  local root=$1/upstream/emscripten
  if [[ ! -x $root/em++ ]]; then
    mkdir -p "$root"
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$1/.emscripten"
    ln -sfn /usr/bin/emcc "$root/emcc"
    ln -sfn /usr/bin/em++ "$root/em++"
    ln -sfn /usr/share/emscripten/cmake "$root/cmake"
  fi
  export EMSDK=$1
}

# Runs a command in the tools' root (tools-root.sh), as root, in a mount
# namespace of its own, so that whatever it mounts goes when it ends. The
# repository, the given folders (the cache, the scratch folder) and /dev are
# the host's, at the same paths, so that a path a build writes down means
# the same inside and outside; the environment is the root's own, with
# what emscripten needs.
zuvar_in_root() { # root "folder..." command...
  local root=$1 folders=$2
  shift 2
  local repository
  repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  unshare --mount --propagation private -- /bin/bash -euc '
    root=$1 folders=$2 work=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    for folder in $folders; do
      mkdir -p "$root$folder"
      mount --bind "$folder" "$root$folder"
    done
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
      PATH=/usr/local/bin:/usr/bin:/bin TMPDIR="${TMPDIR:-/var/tmp}" \
      NODE_PATH="$NODE_PATH" EMSCRIPTEN="$EMSCRIPTEN" EMSDK="${EMSDK:-}" \
      /bin/bash -c "cd \"\$0\" && exec \"\$@\"" "$work" "$@"' \
    zuvar_in_root "$root" "$repository $folders" "$PWD" "$@"
}
