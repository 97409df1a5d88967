// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The runs given for a line light exactly the pixels that the painter's own
// 1-pixel aliased line lights, in every direction and length.
#include "aliased_line.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <random>

// Draws the same line twice on white images, once with QPainter and once from the runs that
// ForEachAliasedLineRun reports, and compares the two pixel by pixel over fixed and random lines.
// A missing pixel and a surplus one both show up as a difference. Equal pictures cannot tell in
// which order the runs came or whether a pixel was lit twice, so another test walks the runs
// themselves and follows their position along the line.
class AliasedLineTest : public QObject {
    Q_OBJECT
private slots:
    void runsLightThePaintersPixels_data();
    void runsLightThePaintersPixels();
    void runsFollowTheLongerAxis();
};

namespace {

// The lines in the table stay within these bounds: a pixel outside would be clipped by the painter
// and refused by setPixel, so the comparison would not see it.
const QSize kSurface(160, 120);

QImage Blank() {
    QImage image(kSurface, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage PaintersLine(const QLine& line) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(line);
    return image;
}

// A run extends from its start towards larger coordinates, also for a line drawn upwards or
// leftwards: an upright run at (70, 5) of length 3 lights rows 5, 6 and 7.
QImage RunsOf(const QLine& line) {
    QImage image = Blank();
    ForEachAliasedLineRun(line, [&](bool vertical, int x, int y, int length) {
        for (int i = 0; i < length; ++i)
            image.setPixel(vertical ? x : x + i, vertical ? y + i : y, qRgb(0, 0, 0));
    });
    return image;
}

} // namespace

void AliasedLineTest::runsLightThePaintersPixels_data() {
    QTest::addColumn<QLine>("line");
    QTest::newRow("a point") << QLine(20, 30, 20, 30);
    QTest::newRow("flat, rightwards") << QLine(10, 40, 150, 40);
    QTest::newRow("upright, upwards") << QLine(70, 110, 70, 5);
    QTest::newRow("diagonal, down and left") << QLine(90, 10, 10, 90);
    QTest::newRow("diagonal, up and right") << QLine(10, 90, 90, 10);
    QTest::newRow("one column over, steep") << QLine(50, 20, 51, 97);
    QTest::newRow("one row over, flat, leftwards") << QLine(140, 61, 3, 60);
    QTest::newRow("a step of a pixel") << QLine(5, 5, 6, 6);
    QTest::newRow("two apart, one across") << QLine(30, 30, 31, 32);
    // The fixed seed repeats the same lines in the next run, so the row number in a failure is
    // enough to find the line again.
    std::mt19937 generator(28);
    std::uniform_int_distribution<int> x(0, kSurface.width() - 1);
    std::uniform_int_distribution<int> y(0, kSurface.height() - 1);
    std::uniform_int_distribution<int> near(-6, 6);
    for (int i = 0; i < 400; ++i) {
        const QPoint from(x(generator), y(generator));
        // Half of them short, as most of a dense line's are.
        QPoint to(x(generator), y(generator));
        // Even rows end at most 6 columns and 24 rows away, which makes many of them steep. The
        // clamp keeps the end on the surface: from (2, 118) with draws of -5 and 3 it goes from
        // (-3, 130) to (0, 119).
        if (i % 2 == 0)
            to = QPoint(std::clamp(from.x() + near(generator), 0, kSurface.width() - 1),
                        std::clamp(from.y() + 4 * near(generator), 0, kSurface.height() - 1));
        QTest::addRow("random %d", i) << QLine(from, to);
    }
}

void AliasedLineTest::runsLightThePaintersPixels() {
    QFETCH(QLine, line);
    const QImage expected = PaintersLine(line);
    const QImage actual = RunsOf(line);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            QVERIFY2(expected.pixel(x, y) == actual.pixel(x, y),
                     qPrintable(QStringLiteral("pixel (%1, %2): the painter's %3, the runs' %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(expected.pixel(x, y), 0, 16)
                                    .arg(actual.pixel(x, y), 0, 16)));
}

// A steep line comes as upright runs, a flat one as level runs, which
// follow each other along the line, each from where the last ended, one
// pixel across from it: no pixel is given twice.
void AliasedLineTest::runsFollowTheLongerAxis() {
    const QList<QLine> lines{QLine(10, 10, 12, 19), QLine(12, 19, 10, 10), QLine(10, 10, 19, 11),
                             QLine(50, 5, 20, 100), QLine(0, 0, 7, 7),     QLine(7, 3, 7, 3)};
    for (const QLine& line : lines) {
        // A tie counts as flat, so the diagonal and the single point are expected as level runs.
        const bool steep = std::abs(line.dy()) > std::abs(line.dx());
        const int first = steep ? std::min(line.y1(), line.y2()) : std::min(line.x1(), line.x2());
        const int last = steep ? std::max(line.y1(), line.y2()) : std::max(line.x1(), line.x2());
        // The next uncovered position on the longer axis. It rises whichever way the line was
        // drawn, so the first two lines, one the reverse of the other, both start at row 10.
        int next = first;
        std::optional<int> across;
        ForEachAliasedLineRun(line, [&](bool vertical, int x, int y, int length) {
            QCOMPARE(vertical, steep);
            QCOMPARE(vertical ? y : x, next);
            QVERIFY(length > 0);
            const int runAcross = vertical ? x : y;
            // The first run has no predecessor to be compared with.
            if (across)
                QCOMPARE(std::abs(runAcross - *across), 1);
            across = runAcross;
            next += length;
        });
        // Closes the check at the far end, which also fails when no run came at all: rows 10 to 19
        // must leave 20 here, and the single point at column 7 must leave 8.
        QCOMPARE(next, last + 1);
    }
}

QTEST_MAIN(AliasedLineTest)
#include "aliased_line_test.moc"
