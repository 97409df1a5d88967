// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_axis.h"
#include "line_reduction.h"
#include "segment_clipping.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <random>

// The reduced polyline must set exactly the pixels of the whole polyline.
class LineReductionTest : public QObject {
    Q_OBJECT
private slots:
    void drawsTheSamePixelsAsTheWholeLine_data();
    void drawsTheSamePixelsAsTheWholeLine();
    void keepsAtMostFourPointsPerColumn();
    void farSegmentsKeepTheirCourse_data();
    void farSegmentsKeepTheirCourse();
    void aLonePointIsOnePixel();
    void aSegmentToAFarValueRunsToTheEdge_data();
    void aSegmentToAFarValueRunsToTheEdge();
    void aDenseColumnIsLitAcrossTheLinesWidth_data();
    void aDenseColumnIsLitAcrossTheLinesWidth();
    void aWideLineIsTheLineRepeatedAcrossItsWidth_data();
    void aWideLineIsTheLineRepeatedAcrossItsWidth();
};

namespace {

const QRect kArea(64, 44, 649, 602);

// The whole line as plain 1-pixel segments (each cut to the box around the
// area within which the painter takes it as it is), the same repeated
// across the line's width (a segment beside itself along its shorter axis,
// one within a column as its rows with a square's reach at each end), or
// the reduced one as the chart draws it.
enum class Drawing { PlainSegments, RepeatedSegments, Chart };

QImage Render(const PixelPolyline& polyline, Drawing drawing, int width = 1) {
    QImage image(753, 690, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(kArea);
    painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
    const int before = (width - 1) / 2;
    if (drawing == Drawing::Chart) {
        DrawSegments(painter, polyline, kArea, width);
    } else if (drawing == Drawing::RepeatedSegments) {
        for (std::size_t i = 1; i < polyline.size(); ++i) {
            const PixelPoint a = polyline[i - 1];
            const PixelPoint b = polyline[i];
            if (a.x == b.x) {
                const QRect rows(QPoint(int(a.x), int(std::min(a.y, b.y))),
                                 QPoint(int(a.x), int(std::max(a.y, b.y))));
                painter.fillRect(
                    rows.adjusted(-before, -before, width - 1 - before, width - 1 - before),
                    Qt::blue);
            } else if (const auto segment = ClipSegment(a, b, NearClip(kArea))) {
                const bool steep = std::abs(segment->dy()) > std::abs(segment->dx());
                for (int shift = -before; shift < width - before; ++shift)
                    painter.drawLine(
                        segment->translated(steep ? QPoint(shift, 0) : QPoint(0, shift)));
            }
        }
    } else {
        for (std::size_t i = 1; i < polyline.size(); ++i)
            if (const auto segment = ClipSegment(polyline[i - 1], polyline[i], NearClip(kArea)))
                painter.drawLine(*segment);
    }
    return image;
}

// The placing of a run's axes, 0 to 50 s and -16 to 16 m, on kArea.
PlotGeometry RunGeometry() {
    ChartAxis time;
    ChartAxis displacement;
    time.SetRange(0, 50);
    displacement.SetRange(-16, 16);
    return PlotGeometry{time, displacement, kArea};
}

QString FirstDifference(const QImage& expected, const QImage& actual) {
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return QStringLiteral("first differing pixel (%1, %2): whole line %3, reduced %4")
                    .arg(x)
                    .arg(y)
                    .arg(expected.pixel(x, y), 0, 16)
                    .arg(actual.pixel(x, y), 0, 16);
    return {};
}

} // namespace

using Signal = std::function<double(int i, double t)>;
Q_DECLARE_METATYPE(Signal)

void LineReductionTest::drawsTheSamePixelsAsTheWholeLine_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("tMinimum");
    QTest::addColumn<double>("tMaximum");
    QTest::addColumn<double>("xLimit");
    QTest::addColumn<Signal>("signal");

    const Signal cosine = [](int, double t) { return 15 * std::cos(t); };
    const Signal noise = [](int i, double) {
        std::mt19937 generator(i);
        return std::uniform_real_distribution<double>(-20, 20)(generator);
    };
    const Signal spikes = [](int i, double t) { return i % 97 == 0 ? 400.0 : std::sin(t); };
    QTest::newRow("smooth, all in range") << 200000 << 0.05 << 10000.0 << 16.0 << cosine;
    QTest::newRow("smooth, fewer points than columns") << 300 << 0.05 << 15.0 << 16.0 << cosine;
    QTest::newRow("smooth, zoomed into the middle") << 200000 << 4000.0 << 4012.0 << 14.0 << cosine;
    QTest::newRow("noise beyond the edges") << 50000 << 0.05 << 2500.0 << 16.0 << noise;
    QTest::newRow("noise, zoomed past the start") << 50000 << -3.0 << 40.0 << 16.0 << noise;
    // 10 pixels a step: the point before the area lies 8 columns left of
    // it, and the steep segment from it shows in the area's first columns.
    QTest::newRow("noise entering steeply across the left edge")
        << 50000 << 10.04 << 13.28 << 16.0 << noise;
    QTest::newRow("spikes far outside") << 100000 << 100.0 << 4000.0 << 2.0 << spikes;
}

void LineReductionTest::drawsTheSamePixelsAsTheWholeLine() {
    QFETCH(int, count);
    QFETCH(double, tMinimum);
    QFETCH(double, tMaximum);
    QFETCH(double, xLimit);
    QFETCH(Signal, signal);

    SeriesPoints points;
    double t = 0;
    for (int i = 0; i < count; ++i) {
        t += 0.05;
        points.Append(t, signal(i, t));
    }
    ChartAxis time;
    ChartAxis displacement;
    time.SetRange(tMinimum, tMaximum);
    displacement.SetRange(-xLimit, xLimit);
    const PlotGeometry geometry{time, displacement, kArea};

    const QImage whole = Render(WholePolyline(points, geometry), Drawing::PlainSegments);
    const QImage reduced = Render(ReducedPolyline(points, geometry), Drawing::Chart);
    const QString difference = FirstDifference(whole, reduced);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(whole != Render({}, Drawing::PlainSegments)); // the line is visible at all
}

void LineReductionTest::keepsAtMostFourPointsPerColumn() {
    SeriesPoints points;
    for (int i = 1; i <= 1000000; ++i)
        points.Append(i * 0.05, 15 * std::cos(i * 0.05));
    ChartAxis time;
    ChartAxis displacement;
    time.SetRange(0.05, 50000);
    displacement.SetRange(-16, 16);
    const PixelPolyline reduced = ReducedPolyline(points, PlotGeometry{time, displacement, kArea});
    QVERIFY2(reduced.size() <= 4 * std::size_t(kArea.width()) + 2,
             qPrintable(QString::number(reduced.size())));
}

// A segment between points placed far outside the area is drawn where the
// straight line between them crosses it, within a pixel, in every column it
// crosses, whatever the zoom: the ends are not pulled in one by one.
void LineReductionTest::farSegmentsKeepTheirCourse_data() {
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("axes"); // t range as x and width, x range as y and height
    // t from 0.2 to 0.20001: the ends lie 10^7 pixels and more to either side.
    QTest::newRow("deep zoom of a slope")
        << QPointF(0, 0) << QPointF(1, 10) << QRectF(0.2, 0, 0.00001, 10);
    QTest::newRow("deeper, falling") << QPointF(0, 8) << QPointF(1, -2) << QRectF(0.3, 0, 1e-9, 10);
    QTest::newRow("steep, ends far above and below")
        << QPointF(0.5, -1e9) << QPointF(0.5000001, 1e9) << QRectF(0.49999, -1, 0.00002, 2);
    QTest::newRow("ends 10^16 pixels away")
        << QPointF(0, 0) << QPointF(1, 10) << QRectF(0.5, 4, 1e-14, 2);
}

void LineReductionTest::farSegmentsKeepTheirCourse() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, axes);
    SeriesPoints points;
    points.Append(from.x(), from.y());
    points.Append(to.x(), to.y());
    ChartAxis time;
    ChartAxis displacement;
    time.SetRange(axes.left(), axes.left() + axes.width());
    displacement.SetRange(axes.top(), axes.top() + axes.height());
    const PlotGeometry geometry{time, displacement, kArea};
    const QImage image = Render(ReducedPolyline(points, geometry), Drawing::Chart);

    // The placing rule's points, as long doubles would not hold them: the
    // course is computed from the values themselves.
    const double columnsPerSecond = (kArea.width() - 1) / axes.width();
    const double rowsPerMetre = (kArea.height() - 1) / axes.height();
    const double slope = (to.y() - from.y()) / (to.x() - from.x());
    int columnsLit = 0;
    for (int x = kArea.left(); x <= kArea.right(); ++x) {
        const double t = axes.left() + (x - kArea.left()) / columnsPerSecond;
        const double row =
            kArea.bottom() - (from.y() + slope * (t - from.x()) - axes.top()) * rowsPerMetre;
        QList<int> rows;
        for (int y = kArea.top(); y <= kArea.bottom(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                rows.append(y);
        if (rows.isEmpty()) {
            QVERIFY2(
                row < kArea.top() - 1.5 || row > kArea.bottom() + 1.5 || std::abs(slope) > 1e6,
                qPrintable(
                    QStringLiteral("column %1 empty, the line crosses row %2").arg(x).arg(row)));
            continue;
        }
        ++columnsLit;
        // A steep segment fills the rows it passes in its column.
        const double rowsInColumn = std::abs(slope * rowsPerMetre / columnsPerSecond);
        for (const int y : rows)
            QVERIFY2(std::abs(y - row) <= 1.5 + rowsInColumn,
                     qPrintable(QStringLiteral("column %1: pixel at row %2, the line at %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(row)));
    }
    QVERIFY(columnsLit > 0);
}

// A line of one point shows that point, one pixel in the line's colour; a
// point outside the area shows nothing.
void LineReductionTest::aLonePointIsOnePixel() {
    const PlotGeometry geometry = RunGeometry();
    SeriesPoints inside;
    inside.Append(0.05, 15);
    const QImage image = Render(ReducedPolyline(inside, geometry), Drawing::Chart);
    const PixelPoint placed = geometry.Place(0.05, 15);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += image.pixel(x, y) != qRgb(255, 255, 255);
    QCOMPARE(lit, 1);
    QCOMPARE(image.pixel(int(placed.x), int(placed.y)), qRgb(0, 0, 255));

    SeriesPoints outside;
    outside.Append(0.05, 20);
    QCOMPARE(Render(ReducedPolyline(outside, geometry), Drawing::Chart),
             Render({}, Drawing::Chart));
}

// A segment from inside the area to a value placed beyond any pixel runs
// from its inside end to the area's edge on that side, in its own column.
void LineReductionTest::aSegmentToAFarValueRunsToTheEdge_data() {
    QTest::addColumn<double>("far");
    QTest::newRow("down to -1e300") << -1e300;
    QTest::newRow("up to 1e300") << 1e300;
    QTest::newRow("down to the lowest double") << -1.7976931348623157e308;
}

void LineReductionTest::aSegmentToAFarValueRunsToTheEdge() {
    QFETCH(double, far);
    const PlotGeometry geometry = RunGeometry();
    SeriesPoints points;
    points.Append(10, 0);
    points.Append(20, far);
    const QImage image = Render(ReducedPolyline(points, geometry), Drawing::Chart);
    const PixelPoint inside = geometry.Place(10, 0);
    const int column = static_cast<int>(inside.x);
    const int start = static_cast<int>(inside.y);
    const int edge = far < 0 ? kArea.bottom() : kArea.top();
    const int step = far < 0 ? 1 : -1;
    for (int y = start; y != edge + step; y += step)
        QVERIFY2(image.pixel(column, y) == qRgb(0, 0, 255),
                 qPrintable(QStringLiteral("row %1 of column %2 unlit").arg(y).arg(column)));
    for (int y = start - step; y != edge - step * (kArea.height() + 1); y -= step) {
        if (!kArea.contains(column, y))
            break;
        QVERIFY2(image.pixel(column, y) == qRgb(255, 255, 255),
                 qPrintable(QStringLiteral("row %1 lit on the other side").arg(y)));
    }
    // Nothing beyond the next column: the segment is all but upright.
    for (int y = kArea.top(); y <= kArea.bottom(); ++y)
        for (int x = kArea.left(); x <= kArea.right(); ++x)
            if (std::abs(x - column) > 1)
                QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("pixel at %1, %2").arg(x).arg(y)));
}

// A column of many points, rows r1 to r2, drawn `width` pixels wide: the
// run reaches as far above r1 and below r2 as a wide point's square does,
// and lies across as many columns; nothing else is lit.
void LineReductionTest::aDenseColumnIsLitAcrossTheLinesWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("before"); // of the width, the pixels before the line's own
    QTest::newRow("1 pixel") << 1 << 0;
    QTest::newRow("2 pixels") << 2 << 0;
    QTest::newRow("3 pixels") << 3 << 1;
    QTest::newRow("4 pixels") << 4 << 1;
}

void LineReductionTest::aDenseColumnIsLitAcrossTheLinesWidth() {
    QFETCH(int, width);
    QFETCH(int, before);
    const int column = 300;
    const int r1 = 120;
    const int r2 = 260;
    const PixelPolyline dense{{column, 200}, {column, r1}, {column, r2}, {column, 230}};
    const QImage image = Render(dense, Drawing::Chart, width);
    const QRect expected(QPoint(column - before, r1 - before),
                         QPoint(column + width - 1 - before, r2 + width - 1 - before));
    QRect lit;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                lit |= QRect(x, y, 1, 1);
                ++count;
            }
    QCOMPARE(lit, expected);
    QCOMPARE(count, expected.width() * expected.height());
}

// Drawn 1 to 4 pixels wide, the reduced line lights the pixels of the whole
// line's segments repeated across that width, wherever its segments are
// steep, flat, within a column or leaving the area.
void LineReductionTest::aWideLineIsTheLineRepeatedAcrossItsWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("tMaximum");
    QTest::addColumn<bool>("noisy");
    for (const int width : {1, 2, 3, 4}) {
        QTest::addRow("%d wide, a dense wave", width) << width << 20000 << 400.0 << false;
        QTest::addRow("%d wide, a sparse wave", width) << width << 300 << 15.0 << false;
        QTest::addRow("%d wide, noise beyond the edges", width) << width << 3000 << 60.0 << true;
    }
}

void LineReductionTest::aWideLineIsTheLineRepeatedAcrossItsWidth() {
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(double, tMaximum);
    QFETCH(bool, noisy);
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> noise(-20, 20);
    SeriesPoints points;
    for (int i = 1; i <= count; ++i) {
        const double t = i * 0.05;
        points.Append(t, noisy ? noise(generator) : 15 * std::cos(t));
    }
    ChartAxis time;
    ChartAxis displacement;
    time.SetRange(0.5, tMaximum);
    displacement.SetRange(-16, 16);
    const PlotGeometry geometry{time, displacement, kArea};
    // Within `width` columns of the area's sides the whole line's columns
    // beyond the area reach in, which the reduced line, one point beyond
    // each side, leaves out: those columns are not compared.
    const QRect compared = kArea.adjusted(width, 0, -width, 0);
    const QImage expected =
        Render(WholePolyline(points, geometry), Drawing::RepeatedSegments, width).copy(compared);
    const QImage actual =
        Render(ReducedPolyline(points, geometry), Drawing::Chart, width).copy(compared);
    const QString difference = FirstDifference(expected, actual);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(LineReductionTest)
#include "line_reduction_test.moc"
