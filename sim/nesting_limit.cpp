// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting_limit.h"

#include "main_stack.h"

#include <algorithm>

// Turns a stack size into a count of nested runs: 1 MiB gives 512 KiB / 16 KiB = 32.
int NestedRunLimitFor(std::size_t stackBytes) {
    constexpr std::size_t kUsualStack = 8 * 1024 * 1024;
    const std::size_t stack =
        stackBytes == 0 ? kUsualStack : std::min(stackBytes, 64 * kUsualStack);
    // The cap above keeps this within 16384, so the cast fits; a stack under 32 KiB still gets 1.
    return static_cast<int>(std::max<std::size_t>(1, stack / 2 / kStackBytesPerNestedRun));
}

int NestedRunLimit() {
    return NestedRunLimitFor(MainStackBytes());
}
