// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_reduction.h"

#include "column_runs.h"

#include <QLine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>

QPolygon ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry) {
    QPolygon polyline;
    const std::size_t n = points.size();
    if (n == 0)
        return polyline;
    const int left = geometry.area.left();
    const int right = geometry.area.right();
    using Point = SeriesPoints::Point;
    const std::size_t visibleBegin =
        points.PartitionPoint(0, n, [&](Point p) { return geometry.Column(p.t) < left; });
    const std::size_t visibleEnd = points.PartitionPoint(
        visibleBegin, n, [&](Point p) { return geometry.Column(p.t) <= right; });

    const auto add = [&](std::size_t i) { polyline << geometry.Place(points[i].t, points[i].x); };
    if (visibleBegin > 0)
        add(visibleBegin - 1);
    // Neighbouring columns hold about as many points as each other, so each
    // search starts where the last column's count points.
    std::size_t lastCount = 1;
    for (std::size_t first = visibleBegin; first < visibleEnd;) {
        const int column = geometry.Column(points[first].t);
        const std::size_t end =
            points.PartitionPointNear(first, visibleEnd, first + lastCount,
                                      [&](Point p) { return geometry.Column(p.t) <= column; });
        lastCount = end - first;
        // Where the next column's search will start: fetch it into the cache
        // while this column's extremes are looked up.
        points.Prefetch(std::min(end + lastCount, n - 1));
        add(first);
        if (end - first > 1) {
            const SeriesPoints::Range range = points.XRange(first, end);
            polyline << QPoint(column, geometry.Row(range.maximum))
                     << QPoint(column, geometry.Row(range.minimum));
            add(end - 1);
        }
        first = end;
    }
    if (visibleEnd < n)
        add(visibleEnd);
    return polyline;
}

QPolygon WholePolyline(const SeriesPoints& points, const PlotGeometry& geometry) {
    QPolygon polyline;
    polyline.reserve(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polyline << geometry.Place(points[i].t, points[i].x);
    return polyline;
}

void DrawSegments(QPainter& painter, const QPolygon& polyline, const QRect& clip) {
    // The points of one column follow each other, x never decreasing. Within
    // a column the segments run up and down it: one run of whole pixels from
    // its lowest to its highest point, filled with the others. Between two
    // columns a segment is drawn as a line, unless both are neighbours whose
    // runs already cover every row it passes, as in a dense band.
    struct Column {
        int x, top, bottom, first, last;
        qsizetype points;
    };
    std::vector<Column> columns;
    for (const QPoint& p : polyline) {
        if (columns.empty() || columns.back().x != p.x()) {
            columns.push_back({p.x(), p.y(), p.y(), p.y(), p.y(), 1});
            continue;
        }
        Column& column = columns.back();
        column.top = std::min(column.top, p.y());
        column.bottom = std::max(column.bottom, p.y());
        column.last = p.y();
        ++column.points;
    }

    ColumnRuns runs;
    for (const Column& column : columns)
        if (column.points > 1)
            runs.Add(column.x, column.top, column.bottom);
    const auto covers = [](const Column& column, int top, int bottom) {
        return column.points > 1 && column.top <= top && column.bottom >= bottom;
    };
    QVarLengthArray<QLine, 2048> slanted;
    for (std::size_t k = 1; k < columns.size(); ++k) {
        const Column& a = columns[k - 1];
        const Column& b = columns[k];
        const int top = std::min(a.last, b.first);
        const int bottom = std::max(a.last, b.first);
        if (b.x - a.x == 1 && covers(a, top, bottom) && covers(b, top, bottom))
            continue;
        slanted.append(QLine(a.x, a.last, b.x, b.first));
    }
    runs.Fill(painter, painter.pen().color(), clip);
    painter.drawLines(slanted.constData(), static_cast<int>(slanted.size()));
}
