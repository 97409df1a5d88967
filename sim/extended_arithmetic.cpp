// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extended_arithmetic.h"

#include "failure.h"

#include <cmath>

double RoundedOrFailure(const Extended& value) {
    if (Extended::InvalidRaised())
        throw Failure(kInvalidOperationMessage);
    if (Extended::DivisionByZeroRaised())
        throw Failure(kDivisionByZeroMessage);
    const double rounded = value.ToDouble();
    // A finite value beyond binary64's range rounds to infinity.
    if (Extended::OverflowRaised() || (std::isinf(rounded) && !value.isinf()))
        throw Failure(kOverflowMessage);
    return rounded;
}
