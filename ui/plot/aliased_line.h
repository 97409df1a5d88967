// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLine>

#include <cstdint>
#include <cstdlib>
#include <utility>

// The pixels that Qt's raster engine lights for an aliased, solid line one
// pixel wide with square caps between two whole device coordinates, both
// ends included, given as runs along the line's longer axis: for a steep
// line (more rows than columns), `run(true, x, y, length)` for the pixels
// (x, y) to (x, y + length − 1); otherwise `run(false, x, y, length)` for
// (x, y) to (x + length − 1, y). The engine steps along the longer axis in
// 16.16 fixed point from its 26.6 coordinates; the same integer steps here
// give the same pixels without the cost of a painter call per line. Both
// ends must lie on the painter's device, where the engine does not cut the
// line first.
template <typename Run> void ForEachAliasedLineRun(const QLine& line, Run run) {
    std::int64_t a1 = line.x1() * std::int64_t{64}; // along the longer axis
    std::int64_t b1 = line.y1() * std::int64_t{64};
    std::int64_t a2 = line.x2() * std::int64_t{64};
    std::int64_t b2 = line.y2() * std::int64_t{64};
    const bool steep = std::abs(a2 - a1) < std::abs(b2 - b1);
    if (steep) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    if (a1 == a2) { // a single point
        run(steep, line.x1(), line.y1(), 1);
        return;
    }
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const std::int64_t increment = (b2 - b1) * 65536 / (a2 - a1);
    std::int64_t b = b1 * 1024;
    // Each cap reaches half a pixel beyond its end.
    a1 -= 32;
    b -= increment >> 1;
    a2 += 32;
    std::int64_t a = (a1 + 32) >> 6;
    const std::int64_t end = (a2 + 32) >> 6;
    const std::int64_t round = increment > 0 ? 32 : 0;
    b += ((a * 64) + round - a1) * increment >> 6;

    const auto report = [&](std::int64_t from, std::int64_t across, std::int64_t length) {
        const int along = static_cast<int>(from);
        const int other = static_cast<int>(across);
        if (steep)
            run(true, other, along, static_cast<int>(length));
        else
            run(false, along, other, static_cast<int>(length));
    };
    std::int64_t runStart = a;
    std::int64_t runAcross = b >> 16;
    for (; a < end; ++a, b += increment) {
        if ((b >> 16) != runAcross) {
            report(runStart, runAcross, a - runStart);
            runStart = a;
            runAcross = b >> 16;
        }
    }
    report(runStart, runAcross, end - runStart);
}
