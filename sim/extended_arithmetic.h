// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extended.h"

// Evaluates `formula`, which returns an Extended, and rounds its result to
// binary64 as it is assigned. Fails with the first fault among invalid
// operation, division by zero and overflow, whether inside the formula or in
// the rounding to binary64; underflow and inexact results stay silent.
template <typename Formula> double EvaluateRounded(Formula formula) {
    Extended::ClearFaults();
    return RoundedOrFailure(formula());
}

// The value rounded to binary64, or the failure of the first fault raised
// since the faults were last cleared.
double RoundedOrFailure(const Extended& value);
