// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line_reduction.h"

#include "aliased_line.h"
#include "column_runs.h"
#include "device_pixels.h"
#include "ink_record.h"
#include "segment_clipping.h"
#include "surface_pixels.h"

#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>

namespace {

// The painter's device in its coordinates, where its transform shifts by
// whole pixels: none otherwise.
QRect DeviceBounds(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform transform = painter.deviceTransform();
    if (device == nullptr ||
        (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap) ||
        !ShiftsByWholePixels(transform))
        return {};
    // The engine's own bounds, also for a device larger than they are.
    constexpr int kEngineLimit = 32767;
    return QRect(0, 0, std::min(device->width(), kEngineLimit),
                 std::min(device->height(), kEngineLimit))
        .translated(-static_cast<int>(transform.dx()), -static_cast<int>(transform.dy()));
}

// Whether `rect` holds the pixel (x, y), which may lie far beyond int.
// Here rather than QRect::contains, which is not inlined, for the many
// segment ends tested.
bool Holds(const QRect& rect, std::int64_t x, std::int64_t y) {
    return x >= rect.left() && x <= rect.right() && y >= rect.top() && y <= rect.bottom();
}

} // namespace

PixelPolyline ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry) {
    return ReducedPolyline(points, geometry, geometry.area.left(), geometry.area.right());
}

PixelPolyline ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry,
                              int firstColumn, int lastColumn) {
    PixelPolyline polyline;
    ReducedPolyline(points, geometry, firstColumn, lastColumn, polyline);
    return polyline;
}

void ReducedPolyline(const SeriesPoints& points, const PlotGeometry& geometry, int firstColumn,
                     int lastColumn, PixelPolyline& polyline) {
    polyline.clear();
    const std::size_t n = points.size();
    if (n == 0)
        return;
    const int left = std::max(firstColumn, geometry.area.left());
    const int right = std::min(lastColumn, geometry.area.right());
    using Point = SeriesPoints::Point;
    const std::size_t visibleBegin =
        points.PartitionPoint(0, n, [&](Point p) { return geometry.Column(p.t) < left; });
    const std::size_t visibleEnd = points.PartitionPoint(
        visibleBegin, n, [&](Point p) { return geometry.Column(p.t) <= right; });

    // At most four points per column, and one on each side.
    polyline.reserve(
        std::min<std::size_t>(visibleEnd - visibleBegin,
                              4 * static_cast<std::size_t>(std::max(0, right - left + 1))) +
        2);
    const auto add = [&](std::size_t i) {
        polyline.push_back(geometry.Place(points[i].t, points[i].x));
    };
    if (visibleBegin > 0)
        add(visibleBegin - 1);
    // Neighbouring columns hold about as many points as each other, so each
    // search starts where the last column's count points.
    std::size_t lastCount = 1;
    for (std::size_t first = visibleBegin; first < visibleEnd;) {
        const std::int64_t column = geometry.Column(points[first].t);
        const std::size_t end =
            points.PartitionPointNear(first, visibleEnd, first + lastCount,
                                      [&](Point p) { return geometry.Column(p.t) <= column; });
        lastCount = end - first;
        // Where the next column's search will start: fetch it into the cache
        // while this column's extremes are looked up.
        points.Prefetch(std::min(end + lastCount, n - 1));
        // The column's first and last points lie in it: only their rows are
        // placed.
        polyline.push_back({column, geometry.Row(points[first].x)});
        if (end - first > 1) {
            const SeriesPoints::Range range = points.XRange(first, end);
            polyline.push_back({column, geometry.Row(range.maximum)});
            polyline.push_back({column, geometry.Row(range.minimum)});
            polyline.push_back({column, geometry.Row(points[end - 1].x)});
        }
        first = end;
    }
    if (visibleEnd < n)
        add(visibleEnd);
}

PixelPolyline WholePolyline(const SeriesPoints& points, const PlotGeometry& geometry) {
    PixelPolyline polyline;
    polyline.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        polyline.push_back(geometry.Place(points[i].t, points[i].x));
    return polyline;
}

void DrawSegments(QPainter& painter, const PixelPolyline& polyline, const QRect& clip, int width,
                  InkRecord* ink, LineBuffers* buffers) {
    const int before = (width - 1) / 2; // of a wide line's pixels, those before its own
    const int after = width - 1 - before;
    const QRect near = NearClip(clip);
    if (polyline.empty())
        return;
    if (polyline.size() == 1) {
        const PixelPoint p = polyline.front();
        if (Holds(clip, p.x, p.y)) {
            const QRect square(static_cast<int>(p.x) - before, static_cast<int>(p.y) - before,
                               width, width);
            painter.fillRect(square, painter.pen().color());
            if (ink)
                ink->AddRect(square);
        }
        return;
    }

    // The points of one column follow each other, x never decreasing. Within
    // a column the segments run up and down it: one run of whole pixels from
    // its lowest to its highest point, filled with the others. Between two
    // columns a segment is drawn as a line, unless both are neighbours whose
    // runs already cover every row it passes, as in a dense band.
    struct Column {
        std::int64_t x, top, bottom, first, last;
        qsizetype points;
    };
    // The columns are read one after the other as the segments need them.
    std::size_t unread = 0;
    const auto readColumn = [&] {
        const PixelPoint& p = polyline[unread++];
        Column column{p.x, p.y, p.y, p.y, p.y, 1};
        for (; unread < polyline.size() && polyline[unread].x == column.x; ++unread) {
            const std::int64_t y = polyline[unread].y;
            column.top = std::min(column.top, y);
            column.bottom = std::max(column.bottom, y);
            column.last = y;
            ++column.points;
        }
        return column;
    };

    LineBuffers ownBuffers;
    LineBuffers& working = buffers ? *buffers : ownBuffers;
    ColumnRuns& runs = working.runs;
    runs.clear();
    // A run of a column is filled as wide as the line, from `before` columns
    // left of it.
    const auto addRun = [&](int x, int top, int bottom) {
        runs.Add(x, top, bottom);
        if (ink)
            ink->Add(x - before, x + after, std::min(top, bottom), std::max(top, bottom));
    };
    const auto row = [&](std::int64_t y) {
        return static_cast<int>(std::clamp<std::int64_t>(y, near.top(), near.bottom()));
    };
    const auto covers = [](const Column& column, std::int64_t top, std::int64_t bottom) {
        return column.points > 1 && column.top <= top && column.bottom >= bottom;
    };
    // A wide line is the 1-pixel line repeated across its width: runs side
    // by side, slanted lines beside themselves along their shorter axis. The
    // slanted lines on the device are drawn as their runs of pixels: a steep
    // one's join the columns' runs, a flat one's become rectangles as tall
    // as the line is wide. Only those reaching beyond the device, which the
    // painter would cut first, go to it as lines. The runs are added column
    // by column, so that they come nearly in order.
    const QRect device = DeviceBounds(painter);
    std::vector<QRect>& flatRuns = working.flatRuns;
    flatRuns.clear();
    QVarLengthArray<QLine, 64> beyondDevice;
    const auto addSegment = [&](const QLine& line) {
        if (!Holds(device, line.x1(), line.y1()) || !Holds(device, line.x2(), line.y2())) {
            beyondDevice.append(line);
            if (ink) {
                const QRect box = QRect(line.p1(), line.p2()).normalized();
                ink->Add(box.left() - width, box.right() + width, box.top() - width,
                         box.bottom() + width);
            }
            return;
        }
        ForEachAliasedLineRun(line, [&](bool vertical, int x, int y, int length) {
            if (vertical) {
                addRun(x, y, y + length - 1);
            } else {
                flatRuns.emplace_back(x, y - before, length, width);
                if (ink)
                    ink->Add(x, x + length - 1, y - before, y + after);
            }
        });
    };
    for (Column a = readColumn();;) {
        if (a.points > 1 && a.x >= clip.left() && a.x <= clip.right())
            // A wide line's run is as much longer as its squares reach.
            addRun(static_cast<int>(a.x), row(a.top) - before, row(a.bottom) + after);
        if (unread == polyline.size())
            break;
        const Column b = readColumn();
        const std::int64_t top = std::min(a.last, b.first);
        const std::int64_t bottom = std::max(a.last, b.first);
        if (b.x - a.x != 1 || !covers(a, top, bottom) || !covers(b, top, bottom)) {
            const PixelPoint from{a.x, a.last};
            const PixelPoint to{b.x, b.first};
            if (Holds(near, from.x, from.y) && Holds(near, to.x, to.y))
                addSegment(QLine(static_cast<int>(from.x), static_cast<int>(from.y),
                                 static_cast<int>(to.x), static_cast<int>(to.y)));
            else if (const std::optional<QLine> part = ClipSegment(from, to, near))
                addSegment(*part);
        }
        a = b;
    }
    // The runs' pixels are set on the painter's image itself where that is
    // the same as filling them.
    const QColor color = painter.pen().color();
    const std::optional<SurfacePixels> pixels =
        color.alpha() == 255 ? SurfacePixelsFor(painter, clip) : std::nullopt;
    const SurfacePixels* const direct = pixels ? &*pixels : nullptr;
    FillRects(painter, color, flatRuns, direct, clip);
    runs.Fill(painter, color, clip, width, before, direct);
    const int lines = static_cast<int>(beyondDevice.size());
    for (int i = 0; i < width; ++i) {
        const int shift = i - before;
        if (shift == 0)
            continue;
        for (int k = 0; k < lines; ++k) {
            const QLine& line = beyondDevice[k];
            const bool steep = std::abs(line.dy()) > std::abs(line.dx());
            beyondDevice.append(line.translated(steep ? QPoint(shift, 0) : QPoint(0, shift)));
        }
    }
    painter.drawLines(beyondDevice.constData(), static_cast<int>(beyondDevice.size()));
}
