// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extended_arithmetic.h"

#include "failure.h"

#include <cfenv>

namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFloatingPointFlags() {
    std::feclearexcept(kFaultFlags);
}

void ThrowOnFloatingPointFault() {
    const int raised = std::fetestexcept(kFaultFlags);
    if (raised & FE_INVALID)
        throw Failure(kInvalidOperationMessage);
    if (raised & FE_DIVBYZERO)
        throw Failure(kDivisionByZeroMessage);
    if (raised & FE_OVERFLOW)
        throw Failure(kOverflowMessage);
}
