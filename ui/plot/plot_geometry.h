// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart_axis.h"

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <vector>

// A point in the pixels of the plotting area's surface, anywhere on or far
// beyond it.
struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};
using PixelPolyline = std::vector<PixelPoint>;

// Places values of the two axes on the pixels of the plotting area: the time
// axis from its left column to its right column, the displacement axis from
// its bottom row up to its top row.
struct PlotGeometry {
    PlotGeometry(const ChartAxis& timeAxis, const ChartAxis& displacementAxis, QRect area)
        : area(area), time(timeAxis.MappingFor(area.width() - 1)),
          displacement(displacementAxis.MappingFor(area.height() - 1)) {}

    QRect area;

    // Placed pixels are kept within this distance of the area, beyond which
    // nothing of the area's could be told apart: only a value that the
    // mapping puts beyond it, or at infinity, is pulled in to it. The
    // differences of two such coordinates and their products with one
    // another stay within 128-bit integers, which clipping relies on.
    static constexpr std::int64_t kReach = std::int64_t{1} << 60;

    std::int64_t Column(double t) const { return Pull(area.left() + time.Offset(t)); }
    std::int64_t Row(double x) const { return Pull(area.bottom() - displacement.Offset(x)); }
    PixelPoint Place(double t, double x) const { return {Column(t), Row(x)}; }

private:
    ChartAxis::Mapping time;
    ChartAxis::Mapping displacement;

    static std::int64_t Pull(double pixel) {
        if (!(pixel == pixel))
            return 0; // no number: the area's origin side, as any end would do
        return static_cast<std::int64_t>(
            std::clamp(pixel, -static_cast<double>(kReach), static_cast<double>(kReach)));
    }
};
