// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series_points.h"

#include <QTest>

#include <algorithm>
#include <random>

// Builds series by appending and holds each answer against an independent one: a scan of a plain
// vector for ranges, hand-worked indexes for the search, and that search in turn for the hinted
// one.
class SeriesPointsTest : public QObject {
    Q_OBJECT
private slots:
    void rangeOfAnyIndexSpanMatchesAScan_data();
    void rangeOfAnyIndexSpanMatchesAScan();
    void extentsFollowTheAppends();
    void partitionPointFindsTheFirstLaterPoint();
    void searchFromAHintFindsTheSamePoint();
};

void SeriesPointsTest::rangeOfAnyIndexSpanMatchesAScan_data() {
    QTest::addColumn<int>("size");
    // Sizes around the block and chunk boundaries and over several levels.
    for (int size : {1, 63, 64, 65, 129, 4095, 4096, 4097, 70000, 300000})
        QTest::addRow("%d points", size) << size;
}

void SeriesPointsTest::rangeOfAnyIndexSpanMatchesAScan() {
    QFETCH(int, size);
    // The size is the seed, so every row repeats its own points and spans from run to run.
    std::mt19937_64 random(size);
    std::normal_distribution<double> noise(0, 100);
    SeriesPoints points;
    std::vector<double> xs;
    for (int i = 0; i < size; ++i) {
        // The same value goes into the vector and the series, which keeps index i the same point
        // in both.
        xs.push_back(noise(random));
        points.Append(i * 0.05, xs.back());
    }
    std::uniform_int_distribution<int> index(0, size - 1);
    for (int trial = 0; trial < 400; ++trial) {
        int first = index(random);
        int last = index(random);
        if (first > last)
            std::swap(first, last);
        // Turns two valid indexes into a half-open span of at least one point. With size 1 both
        // draws are 0 and the span is [0, 1).
        ++last;
        const auto [lo, hi] = std::minmax_element(xs.begin() + first, xs.begin() + last);
        const SeriesPoints::Range range = points.XRange(first, last);
        // Exact comparison is right here: both sides pick a stored value and compute nothing.
        if (range.minimum != *lo || range.maximum != *hi)
            QFAIL(qPrintable(QStringLiteral("[%1, %2): expected %3..%4, got %5..%6")
                                 .arg(first)
                                 .arg(last)
                                 .arg(*lo)
                                 .arg(*hi)
                                 .arg(range.minimum)
                                 .arg(range.maximum)));
    }
}

void SeriesPointsTest::extentsFollowTheAppends() {
    SeriesPoints points;
    // A single point is both ends of both extents.
    points.Append(0.05, 3);
    QCOMPARE(points.tExtent().minimum, 0.05);
    QCOMPARE(points.tExtent().maximum, 0.05);
    QCOMPARE(points.xExtent().minimum, 3.0);
    QCOMPARE(points.xExtent().maximum, 3.0);
    // Going below and then above the first x moves each end of the extent once.
    points.Append(0.1, -7);
    points.Append(0.15, 20);
    QCOMPARE(points.tExtent().maximum, 0.15);
    QCOMPARE(points.xExtent().minimum, -7.0);
    QCOMPARE(points.xExtent().maximum, 20.0);
    QCOMPARE(points.size(), std::size_t{3});
    QCOMPARE(points[1].x, -7.0);
}

void SeriesPointsTest::partitionPointFindsTheFirstLaterPoint() {
    SeriesPoints points;
    for (int i = 1; i <= 100000; ++i)
        points.Append(i * 0.5, 0);
    // The predicate is strict, so a point at exactly t is not before it and is the one found.
    const auto firstAtOrAfter = [&](double t) {
        return points.PartitionPoint(0, points.size(),
                                     [t](SeriesPoints::Point p) { return p.t < t; });
    };
    // Times start at 0.5 in steps of 0.5: 0 precedes them all, 1 is the second point, 1.25 falls
    // before the third at 1.5, and 1e9 has no later point, which gives size().
    QCOMPARE(firstAtOrAfter(0), std::size_t{0});
    QCOMPARE(firstAtOrAfter(1), std::size_t{1});
    QCOMPARE(firstAtOrAfter(1.25), std::size_t{2});
    QCOMPARE(firstAtOrAfter(1e9), points.size());
}

void SeriesPointsTest::searchFromAHintFindsTheSamePoint() {
    SeriesPoints points;
    for (int i = 1; i <= 5000; ++i)
        points.Append(i * 0.5, 0);
    std::mt19937 random(7);
    // The upper bound is inclusive, so first, last and hint can each equal size(), and first can
    // equal last for an empty span.
    std::uniform_int_distribution<std::size_t> index(0, points.size());
    // Wider than the points' 0.5 to 2500, to cover searches where no point or every point is
    // before t.
    std::uniform_real_distribution<double> time(-10, 2600);
    for (int trial = 0; trial < 20000; ++trial) {
        std::size_t first = index(random);
        std::size_t last = index(random);
        if (first > last)
            std::swap(first, last);
        const double t = time(random);
        const auto before = [t](SeriesPoints::Point p) { return p.t < t; };
        // The plain search, checked in the test above, serves as the reference.
        const std::size_t expected = points.PartitionPoint(first, last, before);
        const std::size_t hint = index(random);
        // The hint may lie before, inside or after the span, and the index found must be the same.
        const std::size_t found = points.PartitionPointNear(first, last, hint, before);
        if (found != expected)
            QFAIL(qPrintable(QStringLiteral("[%1, %2) t %3 hint %4: expected %5, found %6")
                                 .arg(first)
                                 .arg(last)
                                 .arg(t)
                                 .arg(hint)
                                 .arg(expected)
                                 .arg(found)));
    }
}

QTEST_APPLESS_MAIN(SeriesPointsTest)
#include "series_points_test.moc"
