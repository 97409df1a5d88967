#include "line_reduction.h"

#include <QLine>
#include <QPainter>
#include <QVarLengthArray>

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
    for (std::size_t first = visibleBegin; first < visibleEnd;) {
        const int column = geometry.Column(points[first].t);
        const std::size_t end = points.PartitionPoint(
            first, visibleEnd, [&](Point p) { return geometry.Column(p.t) <= column; });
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

void DrawSegments(QPainter& painter, const QPolygon& polyline) {
    QVarLengthArray<QLine, 2048> segments;
    for (qsizetype i = 1; i < polyline.size(); ++i)
        segments.append(QLine(polyline[i - 1], polyline[i]));
    painter.drawLines(segments.constData(), static_cast<int>(segments.size()));
}
