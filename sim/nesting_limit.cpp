// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting_limit.h"

#include <sys/resource.h>

#include <algorithm>

int NestedRunLimit() {
    constexpr rlim_t kUsualStack = 8 * 1024 * 1024;
    rlimit limit{};
    rlim_t stack = kUsualStack;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        stack = std::min<rlim_t>(limit.rlim_cur, 64 * kUsualStack);
    return static_cast<int>(std::max<rlim_t>(1, stack / 2 / kStackBytesPerNestedRun));
}
