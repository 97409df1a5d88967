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
};

namespace {

const QRect kArea(64, 44, 649, 602);

// The whole line as plain 1-pixel segments (each cut to the box around the
// area within which the painter takes it as it is), or the reduced one as
// the chart draws it.
enum class Drawing { PlainSegments, Chart };

QImage Render(const PixelPolyline& polyline, Drawing drawing) {
    QImage image(753, 690, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(kArea);
    painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
    if (drawing == Drawing::Chart) {
        DrawSegments(painter, polyline, kArea);
    } else {
        for (std::size_t i = 1; i < polyline.size(); ++i)
            if (const auto segment = ClipSegment(polyline[i - 1], polyline[i], NearClip(kArea)))
                painter.drawLine(*segment);
    }
    return image;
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

QTEST_MAIN(LineReductionTest)
#include "line_reduction_test.moc"
