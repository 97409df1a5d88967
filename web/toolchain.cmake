# SPDX-FileCopyrightText: 2026 The Zuvar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's emscripten for the browser's WebAssembly. Its toolchain file
# finds the compiler beside itself.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
