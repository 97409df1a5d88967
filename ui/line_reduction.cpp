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
    // Vertical segments are runs of whole pixels in one column; consecutive
    // ones in the same column join into one run, and all runs are filled
    // together. The other segments are drawn as lines.
    ColumnRuns runs;
    QVarLengthArray<QLine, 2048> slanted;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPoint a = polyline[i - 1];
        if (a.x() != polyline[i].x()) {
            slanted.append(QLine(a, polyline[i]));
            continue;
        }
        int top = a.y();
        int bottom = a.y();
        for (; i < polyline.size() && polyline[i].x() == a.x(); ++i) {
            top = std::min(top, polyline[i].y());
            bottom = std::max(bottom, polyline[i].y());
        }
        runs.Add(a.x(), top, bottom);
        --i; // the run's last point starts the next segment
    }
    const QColor color = painter.pen().color();
    runs.Fill(painter, color, clip);
    painter.drawLines(slanted.constData(), static_cast<int>(slanted.size()));
}
