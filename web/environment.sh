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
