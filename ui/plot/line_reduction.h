// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "column_runs.h"
#include "plot_geometry.h"
#include "series_points.h"

#include <QRect>

#include <vector>

class InkRecord;
class QPainter;

// The polyline that draws the same pixels as a line's whole polyline, with
// at most four points per pixel column of the plotting area: the column's
// first point, its highest and lowest, and its last. Between two points of
// one column the whole line only runs up and down that column, so these four
// cover the same pixels. One point on each side beyond the area keeps the
// line running out to the edges. The columns are found by binary search on
// t and the extremes through the line's summary, so the cost does not grow
// with the number of points.
PixelPolyline ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry);

// The same for the area's columns firstColumn to lastColumn alone, with one
// point on each side beyond them: what a repaint of part of the area needs.
// Drawn `width` pixels wide, it lights the pixels of the whole reduced
// polyline in those columns, except the `width` columns at either end,
// which the line's parts beyond them reach.
PixelPolyline ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry,
                              int firstColumn, int lastColumn);
// The same into `polyline`, in place of what it held.
void ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry, int firstColumn,
                     int lastColumn, PixelPolyline& polyline);

// The memory drawing a line works in. Kept from one pass to the next, so
// that a pass reuses what the last one grew: on a large window, handing
// back and asking the system again for a few hundred kilobytes each pass
// costs more than the drawing.
struct LineBuffers {
    PixelPolyline polyline;
    ColumnRuns runs;
    std::vector<QRect> flatRuns;
};

// Every point placed, for comparison.
PixelPolyline WholePolyline(const SeriesPoints& points, const PlotGeometry& geometry);

// The box around a clip within which segments go to the painter as they
// are: the painter places them exactly there. A segment reaching beyond it
// is cut to it first (ClipSegment).
inline QRect NearClip(const QRect& clip) {
    constexpr int kSlack = 1 << 16;
    return clip.adjusted(-kSlack, -kSlack, kSlack, kSlack);
}

// Draws each segment of `polyline` on its own with the painter's pen (1
// pixel wide, solid, square caps as a pen has unless told), both ends
// included, so that the pixels drawn are the union of the segments' pixels
// whatever the order of the points. (A single polyline call leaves out the
// pixel of a vertex that a zero-length segment meets.) A lone point is
// drawn as its pixel. Nothing is drawn outside
// `clip`, which must also be the painter's clip; a segment that reaches
// beyond NearClip(clip) is first cut to it, so that it keeps its course
// however far its ends lie. The points' x must never decrease, as in a
// reduced polyline. A `width` above 1 draws the line that many pixels wide,
// across its shorter axis, as on a screen that scales its pixels. Where the
// pixels go is noted in `ink`, when given. The drawing works in `buffers`
// when given, in memory of its own otherwise.
void DrawSegments(QPainter& painter, const PixelPolyline& polyline, const QRect& clip,
                  int width = 1, InkRecord* ink = nullptr, LineBuffers* buffers = nullptr);
