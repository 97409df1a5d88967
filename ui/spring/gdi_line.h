// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

// The pixels of a 1-pixel line from one 32-bit point up to, not including,
// another. Pixel k (0 <= k < count()) lies k steps from the start along the
// axis on which the line is longer (x when both are equal) and, on the other
// axis, at the nearest whole pixel to the exact line. A tie goes to the
// smaller coordinate, as the GDI's grid-intersection rule has it: the upper
// of two pixels for a line flatter than 45 degrees, the left one for a
// steeper line, whichever way the line runs. Both coordinates change
// monotonically with k. All arithmetic is 64-bit, so even a line across the
// whole 32-bit plane is exact.
class GdiLine {
public:
    struct Pixel {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };

    GdiLine(int fromX, int fromY, int toX, int toY);

    std::int64_t count() const { return major_; }
    // Here, so that a caller's loop over the pixels inlines it.
    Pixel at(std::int64_t k) const {
        if (xMajor_)
            return {fromX_ + (dx_ < 0 ? -k : k), fromY_ + MinorOffset(k, dy_, major_)};
        return {fromX_ + MinorOffset(k, dx_, major_), fromY_ + (dy_ < 0 ? -k : k)};
    }

    bool alongX() const { return xMajor_; }
    // The indices [first, last) of the pixels whose coordinate along the
    // longer axis lies within [low, high].
    std::pair<std::int64_t, std::int64_t> IndicesWithin(std::int64_t low, std::int64_t high) const {
        const std::int64_t from = xMajor_ ? fromX_ : fromY_;
        const bool backwards = (xMajor_ ? dx_ : dy_) < 0;
        const std::int64_t first = backwards ? from - high : low - from;
        const std::int64_t last = backwards ? from - low : high - from;
        return {std::max<std::int64_t>(first, 0), std::min(last + 1, major_)};
    }

    // The pixels one after another from an index on, each found from the
    // last by additions.
    class Walk {
    public:
        // As in MinorOffset, the product stays below 2^64.
        Walk(const GdiLine& line, std::int64_t k) : line_(&line), k_(k) {
            const auto product =
                static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(std::abs(line.minor()));
            const auto divisor = static_cast<std::uint64_t>(line.major_);
            whole_ = static_cast<std::int64_t>(product / divisor);
            rest_ = static_cast<std::int64_t>(product % divisor);
        }
        std::int64_t index() const { return k_; }
        Pixel pixel() const {
            const GdiLine& l = *line_;
            const std::int64_t offset = l.minor() >= 0
                                            ? (2 * rest_ > l.major_ ? whole_ + 1 : whole_)
                                            : (2 * rest_ >= l.major_ ? -whole_ - 1 : -whole_);
            if (l.xMajor_)
                return {l.fromX_ + (l.dx_ < 0 ? -k_ : k_), l.fromY_ + offset};
            return {l.fromX_ + offset, l.fromY_ + (l.dy_ < 0 ? -k_ : k_)};
        }
        void Next() {
            ++k_;
            rest_ += std::abs(line_->minor());
            if (rest_ >= line_->major_) {
                rest_ -= line_->major_;
                ++whole_;
            }
        }

    private:
        const GdiLine* line_;
        std::int64_t k_;
        std::int64_t whole_ = 0; // k·|minor| / major, rounded down
        std::int64_t rest_ = 0;  // and its remainder
    };

private:
    std::int64_t minor() const { return xMajor_ ? dy_ : dx_; }

    // k·minor/major rounded to the nearest whole number, a tie going to the
    // smaller coordinate: the upper pixel of a flat line, the left pixel of a
    // steep one, whichever way the line runs. With k < major < 2^32 and
    // |minor| <= major the product stays below 2^64.
    static std::int64_t MinorOffset(std::int64_t k, std::int64_t minor, std::int64_t major) {
        const auto product =
            static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(std::abs(minor));
        const auto divisor = static_cast<std::uint64_t>(major);
        const auto whole = static_cast<std::int64_t>(product / divisor);
        const auto twiceRest = 2 * (product % divisor);
        if (minor >= 0)
            return twiceRest > divisor ? whole + 1 : whole;
        return twiceRest >= divisor ? -whole - 1 : -whole;
    }

    std::int64_t fromX_;
    std::int64_t fromY_;
    std::int64_t dx_;
    std::int64_t dy_;
    std::int64_t major_; // the longer of |dx| and |dy|
    bool xMajor_;
};
