// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_line.h"

#include <cstdlib>

namespace {

// k·minor/major rounded to the nearest whole number, a tie going to the
// smaller coordinate: the upper pixel of a flat line, the left pixel of a
// steep one, whichever way the line runs. With k < major < 2^32 and
// |minor| <= major the product stays below 2^64.
std::int64_t MinorOffset(std::int64_t k, std::int64_t minor, std::int64_t major) {
    const auto product =
        static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(std::abs(minor));
    const auto divisor = static_cast<std::uint64_t>(major);
    const auto whole = static_cast<std::int64_t>(product / divisor);
    const auto twiceRest = 2 * (product % divisor);
    if (minor >= 0)
        return twiceRest > divisor ? whole + 1 : whole;
    return twiceRest >= divisor ? -whole - 1 : -whole;
}

} // namespace

GdiLine::GdiLine(int fromX, int fromY, int toX, int toY)
    : fromX_(fromX), fromY_(fromY), dx_(std::int64_t{toX} - fromX), dy_(std::int64_t{toY} - fromY) {
    xMajor_ = std::abs(dx_) >= std::abs(dy_);
    major_ = xMajor_ ? std::abs(dx_) : std::abs(dy_);
}

GdiLine::Pixel GdiLine::at(std::int64_t k) const {
    if (xMajor_)
        return {fromX_ + (dx_ < 0 ? -k : k), fromY_ + MinorOffset(k, dy_, major_)};
    return {fromX_ + MinorOffset(k, dx_, major_), fromY_ + (dy_ < 0 ? -k : k)};
}
