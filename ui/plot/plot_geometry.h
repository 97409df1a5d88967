// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart_axis.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

// Places values of the two axes on the pixels of the plotting area: the time
// axis from its left column to its right column, the displacement axis from
// its bottom row up to its top row.
struct PlotGeometry {
    PlotGeometry(const ChartAxis& timeAxis, const ChartAxis& displacementAxis, QRect area)
        : area(area), time(timeAxis.MappingFor(area.width() - 1)),
          displacement(displacementAxis.MappingFor(area.height() - 1)) {}

    QRect area;

    // Far-away points are pulled in to this distance outside the area, which
    // keeps every coordinate within the rasteriser's range.
    static constexpr int kGuard = 1 << 22;

    int Column(double t) const {
        return Clamp(area.left() + time.Offset(t), area.left(), area.right());
    }
    int Row(double x) const {
        return Clamp(area.bottom() - displacement.Offset(x), area.top(), area.bottom());
    }
    QPoint Place(double t, double x) const { return {Column(t), Row(x)}; }

private:
    ChartAxis::Mapping time;
    ChartAxis::Mapping displacement;

    static int Clamp(double pixel, int low, int high) {
        if (!(pixel == pixel))
            return low;
        return static_cast<int>(std::clamp(pixel, double(low) - kGuard, double(high) + kGuard));
    }
};
