// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_stack.h"

#include <emscripten/stack.h>

// The program's one stack is laid out whole when it starts, at the size it
// was linked with; it grows down from its base.
std::size_t MainStackBytes() {
    return emscripten_stack_get_base() - emscripten_stack_get_end();
}
