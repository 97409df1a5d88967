// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_axis.h"
#include "failure.h"

#include <QTest>

#include <cmath>
#include <limits>

// Tests the axis on its own, without a chart: how it keeps its range, turns a value into a pixel
// offset along a given length, and chooses and writes its labels. Offsets and label values depend
// on the range set beforehand, so those tests call SetRange first, while the label text needs just
// a value and a locale. Placement and text are checked from tables that include the limits of
// double; the other tests go through short sequences of calls on an axis of their own.
class ChartAxisTest : public QObject {
    Q_OBJECT
private slots:
    void startsAutomaticAtZero();
    void refusesAnInvertedRangeAndKeepsItsValues();
    void acceptsAnEndEqualToTheOther();
    void automaticEndsFollowOnlyWhileAutomatic();
    void placesValuesToTheNearestPixel_data();
    void placesValuesToTheNearestPixel();
    void placesValuesOnTheNarrowestRanges_data();
    void placesValuesOnTheNarrowestRanges();
    void labelFormat_data();
    void labelFormat();
    void labelValuesAreRoundAndInsideTheRange();
    void labelValuesAreNeverFinerThanTheFormat();
};

void ChartAxisTest::startsAutomaticAtZero() {
    ChartAxis axis;
    QVERIFY(axis.Automatic());
    QVERIFY(axis.AutomaticMinimum());
    QVERIFY(axis.AutomaticMaximum());
    // A new axis has the empty range 0 to 0, for which Offset gives the middle of the length
    // instead of dividing by the width.
    QCOMPARE(axis.Minimum(), 0.0);
    QCOMPARE(axis.Maximum(), 0.0);
}

void ChartAxisTest::refusesAnInvertedRangeAndKeepsItsValues() {
    ChartAxis axis;
    axis.SetRange(60, 80);
    // QFAIL ends the test if the call returns normally, so the lines after the try block are
    // reached just when a Failure was thrown and caught.
    try {
        axis.SetMaximum(50);
        QFAIL("maximum below the minimum accepted");
    } catch (const Failure& failure) {
        QCOMPARE(QString(failure.what()), QStringLiteral("Axis Maximum Value must be >= Minimum"));
    }
    try {
        axis.SetMinimum(81);
        QFAIL("minimum above the maximum accepted");
    } catch (const Failure& failure) {
        QCOMPARE(QString(failure.what()), QStringLiteral("Axis Minimum Value must be <= Maximum"));
    }
    // A refused end must not have been stored before the throw: both ends are still those given to
    // SetRange.
    QCOMPARE(axis.Minimum(), 60.0);
    QCOMPARE(axis.Maximum(), 80.0);
}

void ChartAxisTest::acceptsAnEndEqualToTheOther() {
    ChartAxis axis;
    axis.SetRange(5, 10);
    // The setter returns whether the value changed, here from 5 to 10. Equal ends are a valid
    // range, though an empty one.
    QVERIFY(axis.SetMinimum(10));
    QCOMPARE(axis.Minimum(), 10.0);
    QVERIFY(!axis.SetMaximum(10)); // accepted, and no change reported
    QCOMPARE(axis.Maximum(), 10.0);
}

void ChartAxisTest::automaticEndsFollowOnlyWhileAutomatic() {
    ChartAxis axis;
    // Both ends are automatic from the start, so this range is taken without switching anything
    // on.
    axis.SetAutomaticRange(0.05, 120);
    QCOMPARE(axis.Minimum(), 0.05);
    QCOMPARE(axis.Maximum(), 120.0);
    QVERIFY(axis.SetAutomatic(false));
    QVERIFY(!axis.Automatic());
    QVERIFY(!axis.AutomaticMinimum());
    // The return value tells whether the mode changed, so a second identical call returns false.
    QVERIFY(!axis.SetAutomatic(false));
    // With the ends no longer automatic this call has no effect, and the range taken over earlier
    // stays.
    axis.SetAutomaticRange(1, 2);
    QCOMPARE(axis.Minimum(), 0.05);
    QCOMPARE(axis.Maximum(), 120.0);
}

void ChartAxisTest::placesValuesToTheNearestPixel_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("offset");
    QTest::newRow("start") << 0.0 << 50.0 << 0.0 << 600 << 0.0;
    QTest::newRow("end") << 0.0 << 50.0 << 50.0 << 600 << 600.0;
    QTest::newRow("rounds up") << 0.0 << 50.0 << 0.05 << 600 << 1.0;  // 0.6 px
    QTest::newRow("rounds down") << 0.0 << 50.0 << 0.1 << 600 << 1.0; // 1.2 px
    // Exactly 2.5 px, which rounds to 3 and not to the even neighbour 2.
    QTest::newRow("half away from zero") << 0.0 << 600.0 << 2.5 << 600 << 3.0;
    // Offsets are not clamped to the axis: 4 below the start of a range 32 wide, on 640 px, is 80
    // px before it.
    QTest::newRow("below the range") << -16.0 << 16.0 << -20.0 << 640 << -80.0;
    // An empty range puts any value in the middle, and 601 / 2 = 300.5 rounds up to 301.
    QTest::newRow("empty range, middle") << 0.0 << 0.0 << 7.0 << 601 << 301.0;
    QTest::newRow("far beyond the range") << -16.0 << 16.0 << 1e300 << 640 << 2e301;
    // A diverging run: the range is wider than the largest double.
    QTest::newRow("widest range, its end") << -1e308 << 1e308 << 1e308 << 600 << 600.0;
    QTest::newRow("widest range, its start") << -1e308 << 1e308 << -1e308 << 600 << 0.0;
    QTest::newRow("widest range, zero") << -1e308 << 1e308 << 0.0 << 600 << 300.0;
    // The width of 2e308 overflows to infinity if computed directly. The value lies three quarters
    // of the way along, 1.5e308 of 2e308, hence 450 of 600 px.
    QTest::newRow("widest range, a quarter") << -1e308 << 1e308 << 5e307 << 600 << 450.0;
    QTest::newRow("all of binary64") << -1.7976931348623157e308 << 1.7976931348623157e308
                                     << 1.7976931348623157e308 << 689 << 689.0;
}

void ChartAxisTest::placesValuesToTheNearestPixel() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(int, length);
    QFETCH(double, offset);
    ChartAxis axis;
    axis.SetRange(minimum, maximum);
    // QCOMPARE lets doubles differ by a tiny relative amount, which the huge offsets need, but an
    // expected 0 must be met exactly.
    QCOMPARE(axis.Offset(value, length), offset);
}

// Down to the smallest positive doubles, where the scale of the range no
// longer fits binary64: the minimum at the axis's start, the maximum at its
// end, the middle in the middle.
void ChartAxisTest::placesValuesOnTheNarrowestRanges_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    const double tiny = std::numeric_limits<double>::denorm_min();
    QTest::newRow("0 to 2 subnormal steps") << 0.0 << 2 * tiny;
    // Two steps of nextafter leave exactly one double between the ends, the least that still gives
    // the range a middle.
    QTest::newRow("1 to 3 ulps above") << 1.0 << std::nextafter(std::nextafter(1.0, 2.0), 2.0);
    QTest::newRow("around −10^-320") << -1e-320 << -1e-320 + 4 * tiny;
    QTest::newRow("10^-310 wide at 10^-300") << 1e-300 << 1.0000000001e-300;
}

void ChartAxisTest::placesValuesOnTheNarrowestRanges() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    const double middle = minimum + (maximum - minimum) / 2;
    // Checks the row itself first: between neighbouring doubles there is no middle, and it would
    // coincide with one of the ends.
    QVERIFY(minimum < middle && middle < maximum);
    ChartAxis axis;
    axis.SetRange(minimum, maximum);
    for (const int length : {1, 689, 1 << 30}) {
        QCOMPARE(axis.Offset(minimum, length), 0.0);
        QCOMPARE(axis.Offset(maximum, length), double(length));
        // Halves round up: length 1 gives 1, 689 gives 345, and 2^30 gives exactly 2^29.
        QCOMPARE(axis.Offset(middle, length), std::floor(length / 2.0 + 0.5));
    }
    // Values outside the range land outside the axis, on their own side.
    QVERIFY(axis.Offset(minimum - 1, 689) < 0);
    // A distance of 1 is enormous against these ranges and its offset may overflow to infinity, so
    // just the side is checked.
    QVERIFY(axis.Offset(maximum + 1, 689) > 689);
}

void ChartAxisTest::labelFormat_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 16.0 << "en_US"
                             << "16";
    QTest::newRow("negative") << -16.0 << "en_US"
                              << "-16";
    QTest::newRow("zero") << 0.0 << "en_US"
                          << "0";
    QTest::newRow("three decimals") << 0.125 << "en_US"
                                    << "0.125";
    QTest::newRow("trailing zeros dropped") << 2.5 << "en_US"
                                            << "2.5";
    QTest::newRow("rounded to three") << 49.99999999 << "en_US"
                                      << "50";
    QTest::newRow("thousands grouped") << 1234567.891 << "en_US"
                                       << "1,234,567.891";
    // Rounding to three decimals leaves zero, and the minus sign must go with the digits.
    QTest::newRow("tiny negative is zero") << -0.0001 << "en_US"
                                           << "0";
    // Czech groups thousands with a no-break space and writes a decimal comma.
    QTest::newRow("czech separators") << 1234.5 << "cs_CZ" << QString("1\u00A0234,5");
    // Up to 18 digits before the point the format holds, every digit of the
    // double shown; beyond, 15 significant digits.
    QTest::newRow("10^15") << 1e15 << "en_US"
                           << "1,000,000,000,000,000";
    // Doubles of this size are 2 apart, so the literal is stored as the even number ending in 568,
    // and that is what the label shows.
    QTest::newRow("17 digits") << 12345678901234567.0 << "en_US"
                               << "12,345,678,901,234,568";
    QTest::newRow("a diverging run's 10^17") << 1.23456789012346e17 << "en_US"
                                             << "123,456,789,012,346,000";
    // The nearest double to -10^18 on the side of zero, since doubles here are 128 apart: the last
    // value written out before the exponent form begins.
    QTest::newRow("18 digits") << -999999999999999872.0 << "en_US"
                               << "-999,999,999,999,999,872";
    QTest::newRow("19 digits") << 1e18 << "en_US"
                               << "1E+18";
    QTest::newRow("10^300") << 1e300 << "en_US"
                            << "1E+300";
}

void ChartAxisTest::labelFormat() {
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(ChartAxis::FormatLabel(value, QLocale(locale)), text);
}

void ChartAxisTest::labelValuesAreRoundAndInsideTheRange() {
    ChartAxis axis;
    axis.SetRange(-16, 16);
    const std::vector<double> values = axis.LabelValues(640, 30);
    QVERIFY(!values.empty());
    // At most 21 whole gaps of 30 px fit into 640 px, which allows 22 labels.
    QVERIFY(values.size() <= 640 / 30 + 1);
    for (double value : values) {
        QVERIFY(value >= -16 && value <= 16);
        // A step of 1 would put labels 20 px apart, closer than 30; a step of 2 puts them 40 px
        // apart. For negative multiples fmod returns -0.0, which compares equal to 0.0.
        QCOMPARE(std::fmod(value, 2.0), 0.0); // a step of 2: 640 px / 16 labels
    }
    axis.SetRange(3, 3);
    // An empty range still gets one label, at its single value.
    QCOMPARE(axis.LabelValues(640, 30), std::vector<double>{3});
}

void ChartAxisTest::labelValuesAreNeverFinerThanTheFormat() {
    // The format shows three decimals, so labels stand at multiples of 0.001
    // however far the axis is zoomed in.
    ChartAxis axis;
    axis.SetRange(0, 0.002);
    QCOMPARE(axis.LabelValues(640, 30), (std::vector<double>{0, 0.001, 0.002}));
    // No multiple of 0.001 lies between these ends, so the axis has no labels, rather than several
    // that would read the same after rounding.
    axis.SetRange(0.0001, 0.0009);
    QCOMPARE(axis.LabelValues(640, 30), std::vector<double>{});
}

QTEST_MAIN(ChartAxisTest)
#include "chart_axis_test.moc"
