// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot_geometry.h"

#include <QLine>
#include <QRect>

#include <optional>

// The part of the segment from `a` to `b` that lies in `box`, its ends taken
// to the nearest pixels of the exact ones: none when the segment misses the
// box. The arithmetic is exact, so a segment from points billions of pixels
// away crosses the box on its true course, within half a pixel. Both points
// must lie within PlotGeometry::kReach of the origin.
std::optional<QLine> ClipSegment(PixelPoint a, PixelPoint b, const QRect& box);
