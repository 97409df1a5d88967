// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <limits>

// The model and the number input compute in the x87 extended format and round
// to binary64 on every assignment; the floating-point exception flags tell
// which of the three failures a formula raised.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");

// Clears the invalid, division-by-zero and overflow flags.
void ClearFloatingPointFlags();

// Throws the failure for the first raised flag among invalid operation,
// division by zero and overflow; underflow and inexact results stay silent.
void ThrowOnFloatingPointFault();

// Evaluates `formula` (which returns long double) and rounds its result to
// binary64, failing with the flag it raised. The flags must be clear before a
// sequence of formulas starts; since every raised flag throws at once, they
// stay clear between formulas. The value is forced into memory before the
// flags are read, so the optimiser cannot move the arithmetic past the test.
template <typename Formula> double EvaluateRounded(Formula formula) {
    volatile double rounded = static_cast<double>(formula());
    ThrowOnFloatingPointFault();
    return rounded;
}
