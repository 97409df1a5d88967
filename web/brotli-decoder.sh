#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's brotli decoder (brotli_decoder.c), a WebAssembly module of its
# own built with Debian's emscripten from Debian's brotli source, cached as
# the other parts are (scripts/cached-parts.sh) in a folder of its own.
#
#   ZUVAR_WEB_DECODER_CACHE  the cache folder (default /var/cache/zuvar-web-decoder)
#
# Prints the decoder's file as its last line.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${ZUVAR_WEB_DECODER_CACHE:-/var/cache/zuvar-web-decoder}
source "$here/environment.sh"
source "$here/../scripts/cached-parts.sh"
parts_begin web-decoder "$cache" bookworm brotli
parts_compiler "$(emcc --version | head -n 1)" "$here/brotli_decoder.c"

# Only the decoder and the parts it shares with the encoder; no runtime
# but the memory it decodes in, which grows to hold the program.
build_decoder() {
  local c=$2/c
  mkdir -p "$3"
  emcc -Oz -I"$c/include" "$here/brotli_decoder.c" "$c"/dec/*.c "$c"/common/*.c -o "$3/brotli-decoder.wasm" \
    --no-entry -sSTANDALONE_WASM -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=65536 \
    -sINITIAL_MEMORY=262144 -sEXPORTED_FUNCTIONS=_zuvar_brotli_decode,_malloc,_free >"$1/log" 2>&1 ||
    { tail -n 40 "$1/log" >&2; die "the brotli decoder did not build"; }
}

build_part decoder brotli
echo "$(parts_finish decoder)/decoder/brotli-decoder.wasm"
