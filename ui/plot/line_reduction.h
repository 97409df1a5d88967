// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot_geometry.h"
#include "series_points.h"

#include <QPolygon>

class QPainter;

// The polyline that draws the same pixels as a line's whole polyline, with
// at most four points per pixel column of the plotting area: the column's
// first point, its highest and lowest, and its last. Between two points of
// one column the whole line only runs up and down that column, so these four
// cover the same pixels. One point on each side beyond the area keeps the
// line running out to the edges. The columns are found by binary search on
// t and the extremes through the line's summary, so the cost does not grow
// with the number of points.
QPolygon ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry);

// Every point placed, for comparison.
QPolygon WholePolyline(const SeriesPoints& points, const PlotGeometry& geometry);

// Draws each segment of `polyline` on its own with the painter's pen (1
// pixel wide, solid), both ends included, so that the pixels drawn are the
// union of the segments' pixels whatever the order of the points. (A single
// polyline call leaves out the pixel of a vertex that a zero-length segment
// meets.) A lone point has no segment and draws nothing. Nothing is drawn
// outside `clip`, which must also be the painter's clip. The points' x must
// never decrease, as in a reduced polyline.
void DrawSegments(QPainter& painter, const QPolygon& polyline, const QRect& clip);
