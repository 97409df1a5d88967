// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "segment_clipping.h"

#include <cstdint>

namespace {

using Wide = __int128;

// A point's parameter along the segment, num/den with den > 0.
struct Fraction {
    Wide num;
    Wide den;
};

// Numerators and denominators are coordinate differences, below 2^62, so the
// cross products stay below 2^124.
bool Less(Fraction x, Fraction y) {
    return x.num * y.den < y.num * x.den;
}

// n/d to the nearest whole number, halves away from zero; d > 0.
std::int64_t RoundedQuotient(Wide n, Wide d) {
    const Wide half = d / 2;
    const Wide q = n >= 0 ? (n + half) / d : -((-n + half) / d);
    return static_cast<std::int64_t>(q);
}

// a + (b - a)·t, to the nearest pixel.
std::int64_t At(std::int64_t a, std::int64_t b, Fraction t) {
    return a + RoundedQuotient(Wide{b - a} * t.num, t.den);
}

} // namespace

std::optional<QLine> ClipSegment(PixelPoint a, PixelPoint b, const QRect& box) {
    // Liang and Barsky: the segment is a + (b - a)·t for t from 0 to 1; each
    // edge of the box raises the entering parameter or lowers the leaving
    // one.
    Fraction enter{0, 1};
    Fraction leave{1, 1};
    const auto edge = [&](std::int64_t p, std::int64_t q) {
        // The part with p·t <= q lies inside this edge.
        if (p == 0)
            return q >= 0;
        const Fraction t = p > 0 ? Fraction{q, p} : Fraction{-q, -p};
        if (p < 0) {
            if (Less(enter, t))
                enter = t;
        } else if (Less(t, leave)) {
            leave = t;
        }
        return !Less(leave, enter);
    };
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    if (!edge(-dx, a.x - box.left()) || !edge(dx, box.right() - a.x) ||
        !edge(-dy, a.y - box.top()) || !edge(dy, box.bottom() - a.y))
        return std::nullopt;
    const auto coordinate = [](std::int64_t v) { return static_cast<int>(v); };
    return QLine(coordinate(At(a.x, b.x, enter)), coordinate(At(a.y, b.y, enter)),
                 coordinate(At(a.x, b.x, leave)), coordinate(At(a.y, b.y, leave)));
}
