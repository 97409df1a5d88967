// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cut of a segment to a box, against cases worked by hand.
#include "segment_clipping.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(PixelPoint)
Q_DECLARE_METATYPE(std::optional<QLine>)

class SegmentClippingTest : public QObject {
    Q_OBJECT

private slots:
    void cutsAsWorkedByHand_data() {
        QTest::addColumn<PixelPoint>("a");
        QTest::addColumn<PixelPoint>("b");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<std::optional<QLine>>("expected");
        const QRect square(0, 0, 3, 3); // columns and rows 0 to 2
        // Leaves through the right edge at x = 2, y = 0.5: rounded, not cut.
        QTest::newRow("a cut end is rounded") << PixelPoint{0, 0} << PixelPoint{4, 1} << square
                                              << std::optional<QLine>(QLine(0, 0, 2, 1));
        // Enters at y = 0.9, leaves at y = 2.1.
        QTest::newRow("both ends cut, rounded")
            << PixelPoint{-5, 0} << PixelPoint{5, 3} << QRect(-2, -2, 5, 5)
            << std::optional<QLine>(QLine(-2, 1, 2, 2));
        QTest::newRow("touching a corner gives the corner")
            << PixelPoint{1, -1} << PixelPoint{3, 1} << square
            << std::optional<QLine>(QLine(2, 0, 2, 0));
        QTest::newRow("lying on an edge, kept whole")
            << PixelPoint{0, 0} << PixelPoint{2, 0} << square
            << std::optional<QLine>(QLine(0, 0, 2, 0));
        QTest::newRow("along the bottom edge, cut to the box")
            << PixelPoint{-5, 2} << PixelPoint{7, 2} << square
            << std::optional<QLine>(QLine(0, 2, 2, 2));
        // In a box wider than high the bottom edge is row 2, not column 9.
        QTest::newRow("down through the bottom edge")
            << PixelPoint{1, 0} << PixelPoint{1, 10} << QRect(0, 0, 10, 3)
            << std::optional<QLine>(QLine(1, 0, 1, 2));
        QTest::newRow("up through the top edge")
            << PixelPoint{8, 2} << PixelPoint{8, -20} << QRect(0, 0, 10, 3)
            << std::optional<QLine>(QLine(8, 2, 8, 0));
        QTest::newRow("wholly inside") << PixelPoint{1, 1} << PixelPoint{2, 2} << square
                                       << std::optional<QLine>(QLine(1, 1, 2, 2));
        QTest::newRow("passing a corner by")
            << PixelPoint{2, -2} << PixelPoint{4, 0} << square << std::optional<QLine>();
        QTest::newRow("beside the box")
            << PixelPoint{3, 0} << PixelPoint{3, 2} << square << std::optional<QLine>();
    }
    void cutsAsWorkedByHand() {
        QFETCH(PixelPoint, a);
        QFETCH(PixelPoint, b);
        QFETCH(QRect, box);
        QFETCH(std::optional<QLine>, expected);
        QCOMPARE(ClipSegment(a, b, box), expected);
    }
};

QTEST_MAIN(SegmentClippingTest)
#include "segment_clipping_test.moc"
