// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_line.h"

#include <cstdlib>

// Widening to 64 bits before subtracting keeps differences of up to 2^32 - 1 exact; equal lengths
// count as x-major.
GdiLine::GdiLine(int fromX, int fromY, int toX, int toY)
    : fromX_(fromX), fromY_(fromY), dx_(std::int64_t{toX} - fromX), dy_(std::int64_t{toY} - fromY) {
    xMajor_ = std::abs(dx_) >= std::abs(dy_);
    major_ = xMajor_ ? std::abs(dx_) : std::abs(dy_);
}
