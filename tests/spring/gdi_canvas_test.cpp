// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_pixels.h"
#include "gdi_canvas.h"
#include "gdi_line.h"
#include "image_difference.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

using Drawing = std::function<void(GdiCanvas&)>;
using PlacedDrawing = std::function<void(GdiCanvas&, int originX, int originY)>;
// QTest columns hold their values in QVariant, which needs a declared metatype for each type that
// addColumn and QFETCH name. Q_DECLARE_METATYPE has to stand at global scope, so these lines and
// the aliases they use come before the anonymous namespace.
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(PlacedDrawing)
Q_DECLARE_METATYPE(GdiRect)

namespace {

// The ends of the 32-bit coordinate range, used as line ends, box corners and pen widths where
// sums and differences no longer fit an int.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// A TColor keeps red in its lowest byte, a QRgb keeps it in the third, so 0x0000FF is the same red
// as qRgb(255, 0, 0). Tests set pens and brushes from the TColor constants and search the picture
// for the matching Pixel constants.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;
const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kRedPixel = qRgb(255, 0, 0);
const QRgb kGreenPixel = qRgb(0, 128, 0);

// Runs a drawing on a fresh canvas, so it starts with the default black 1-pixel pen, white brush
// and pen position (0, 0). The image is returned by value and outlives the local canvas.
QImage Drawn(int width, int height, const Drawing& draw) {
    GdiCanvas canvas(width, height);
    draw(canvas);
    return canvas.image();
}

// The pixels of one colour, row by row.
QList<QPoint> PixelsOf(const QImage& image, QRgb colour) {
    // The order is by row and then by column, the same as SortedByRow gives, so an expected list
    // already written in that order can be compared without sorting. A pixel painted twice still
    // appears once, as the list is read from the finished picture.
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                points.append(QPoint(x, y));
    return points;
}

// The list is taken by value, so sorting leaves the caller's copy in its own order.
QList<QPoint> SortedByRow(QList<QPoint> points) {
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return points;
}

// Unites one 1×1 rectangle per point. A default QRect is null and adds nothing to a union, so an
// empty list gives QRect(), which the data tables use for shapes that draw nothing. The points (2,
// 3) and (5, 4) give QRect(2, 3, 4, 2).
QRect BoundsOf(const QList<QPoint>& points) {
    QRect bounds;
    for (const QPoint& p : points)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

// A rectangle as "left, top, width × height".
QString Described(const QRect& rect) {
    return QStringLiteral("%1, %2, %3 × %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Both ends belong to the range: Range(2, 6) holds five values. If first is greater than last, the
// list is empty.
QList<int> Range(int first, int last) {
    QList<int> values;
    for (int v = first; v <= last; ++v)
        values.append(v);
    return values;
}

} // namespace

class GdiCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void newCanvasIsWhiteWithBlackPenAndWhiteBrush() {
        GdiCanvas canvas(7, 5);
        QCOMPARE(canvas.image().size(), QSize(7, 5));
        QCOMPARE(canvas.image().format(), QImage::Format_RGB32);
        QCOMPARE(PixelsOf(canvas.image(), kWhitePixel).size(), 7 * 5);
        QCOMPARE(canvas.pen.color, TColor{0x000000});
        QCOMPARE(canvas.pen.width, 1);
        QVERIFY(canvas.pen.style == PenStyle::Solid);
        QCOMPARE(canvas.brush.color, TColor{0xFFFFFF});
        QCOMPARE(canvas.penPos(), QPoint(0, 0));
        // The clip rectangle's right and bottom lie just outside the surface, while QRect's own
        // right() is the last column inside. Building the QRect from differences avoids mixing up
        // the two conventions.
        const GdiRect clip = canvas.clipRect();
        QCOMPARE(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top),
                 QRect(0, 0, 7, 5));
    }

    // The expected pixels are listed in the direction the line runs, starting with its first point
    // and leaving out its end point. A line along one axis or a diagonal has as many pixels as the
    // longer of its two coordinate differences: (2, 3) to (6, 3) gives four.
    void lineStopsShortOfItsEndPoint_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("right") << QPoint(2, 3) << QPoint(6, 3)
                               << QList<QPoint>{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
        QTest::newRow("left") << QPoint(6, 3) << QPoint(2, 3)
                              << QList<QPoint>{{6, 3}, {5, 3}, {4, 3}, {3, 3}};
        QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 5)
                              << QList<QPoint>{{4, 1}, {4, 2}, {4, 3}, {4, 4}};
        QTest::newRow("up") << QPoint(4, 5) << QPoint(4, 1)
                            << QList<QPoint>{{4, 5}, {4, 4}, {4, 3}, {4, 2}};
        // Both coordinates differ by 3, so there are three pixels and (4, 4) stays white.
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(4, 4)
                                  << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}};
        QTest::newRow("diagonal up-left")
            << QPoint(5, 5) << QPoint(2, 2) << QList<QPoint>{{5, 5}, {4, 4}, {3, 3}};
        // The nearest pixel across the line at every step along it. Each of
        // these passes midway between two pixels at x = 5 (flat) or y = 5
        // (steep); the tie goes to the upper pixel of a flat line and to the
        // left pixel of a steep one, whichever way the line runs.
        QTest::newRow("flat right down") << QPoint(0, 0) << QPoint(10, 3)
                                         << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1},
                                                          {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}};
        // At x = 5 the exact height is 3 − 5 · 3 / 10 = 1.5, and the tie goes to row 1. Rounding
        // away from the start would give row 1 here but row 2 for the line running down, so the
        // two rows together pin the tie to the upper pixel.
        QTest::newRow("flat right up") << QPoint(0, 3) << QPoint(10, 0)
                                       << QList<QPoint>{{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 2},
                                                        {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 0}};
        QTest::newRow("flat left down") << QPoint(10, 0) << QPoint(0, 3)
                                        << QList<QPoint>{{10, 0}, {9, 0}, {8, 1}, {7, 1}, {6, 1},
                                                         {5, 1},  {4, 2}, {3, 2}, {2, 2}, {1, 3}};
        QTest::newRow("flat left up") << QPoint(10, 3) << QPoint(0, 0)
                                      << QList<QPoint>{{10, 3}, {9, 3}, {8, 2}, {7, 2}, {6, 2},
                                                       {5, 1},  {4, 1}, {3, 1}, {2, 1}, {1, 0}};
        // At y = 5 the exact column is 5 · 3 / 10 = 1.5, and the tie goes to column 1, the left
        // one.
        QTest::newRow("steep down right") << QPoint(0, 0) << QPoint(3, 10)
                                          << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4},
                                                           {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}};
        // Column 3 − 1.5 = 1.5 again goes to column 1, although this line moves left as it
        // descends.
        QTest::newRow("steep down left") << QPoint(3, 0) << QPoint(0, 10)
                                         << QList<QPoint>{{3, 0}, {3, 1}, {2, 2}, {2, 3}, {2, 4},
                                                          {1, 5}, {1, 6}, {1, 7}, {1, 8}, {0, 9}};
        QTest::newRow("steep up right") << QPoint(0, 10) << QPoint(3, 0)
                                        << QList<QPoint>{{0, 10}, {0, 9}, {1, 8}, {1, 7}, {1, 6},
                                                         {1, 5},  {2, 4}, {2, 3}, {2, 2}, {3, 1}};
        QTest::newRow("steep up left") << QPoint(3, 10) << QPoint(0, 0)
                                       << QList<QPoint>{{3, 10}, {3, 9}, {2, 8}, {2, 7}, {2, 6},
                                                        {1, 5},  {1, 4}, {1, 3}, {1, 2}, {0, 1}};
        QTest::newRow("one pixel long") << QPoint(3, 3) << QPoint(4, 3) << QList<QPoint>{{3, 3}};
        // Start and end are the same point, which is left out as the end, so nothing is painted.
        QTest::newRow("no length") << QPoint(3, 3) << QPoint(3, 3) << QList<QPoint>{};
    }

    void lineStopsShortOfItsEndPoint() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, pixels);
        GdiCanvas canvas(16, 16);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        // The table lists pixels in the line's direction and PixelsOf reads them row by row, so
        // both sides are sorted before comparing. Equality also shows that no further pixel turned
        // black.
        QCOMPARE(SortedByRow(PixelsOf(canvas.image(), kBlackPixel)), SortedByRow(pixels));
        // The pen rests on the end point even though that pixel was not painted, which is what
        // lets the next LineTo begin there.
        QCOMPARE(canvas.penPos(), to);
    }

    // The first line leaves out (5, 1) and the second one paints it as its own start, so the
    // corner has no gap. The last point (5, 4) stays white, as does (8, 8), where the pen was put
    // and then moved away.
    void polylineSetsEachJointOnceAndMoveToDrawsNothing() {
        GdiCanvas canvas(10, 10);
        canvas.MoveTo(8, 8);
        canvas.MoveTo(1, 1);
        canvas.LineTo(5, 1);
        canvas.LineTo(5, 4);
        QCOMPARE(canvas.penPos(), QPoint(5, 4));
        // Already in row order, so it can be compared with PixelsOf directly.
        const QList<QPoint> expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
        QCOMPARE(PixelsOf(canvas.image(), kBlackPixel), expected);
    }

    // Whatever the shape, it covers its box exactly: the right column and
    // the bottom row stay outside, the other four sides are reached.
    void shapeFillsItsBoxWithoutRightAndBottomEdge_data() {
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<GdiRect>("box");
        QTest::addColumn<QRect>("covered");
        // Rectangle and ellipse go through the same boxes and must reach the same bounds. The row
        // names take the shape's name, so that the two sets stay apart.
        for (const bool ellipse : {false, true}) {
            const char* shape = ellipse ? "ellipse" : "rectangle";
            QTest::addRow("%s 12×12", shape)
                << ellipse << GdiRect{2, 3, 14, 15} << QRect(2, 3, 12, 12);
            QTest::addRow("%s 5×3", shape) << ellipse << GdiRect{4, 5, 9, 8} << QRect(4, 5, 5, 3);
            QTest::addRow("%s 1×1", shape) << ellipse << GdiRect{6, 6, 7, 7} << QRect(6, 6, 1, 1);
            QTest::addRow("%s given backwards", shape)
                << ellipse << GdiRect{9, 8, 4, 5} << QRect(4, 5, 5, 3);
            // With left equal to right no column lies in the box. The null QRect is what BoundsOf
            // returns when nothing was painted.
            QTest::addRow("%s without width", shape) << ellipse << GdiRect{4, 5, 4, 9} << QRect();
            QTest::addRow("%s without height", shape) << ellipse << GdiRect{4, 5, 9, 5} << QRect();
        }
    }

    // Every pixel of a shape follows the rule pixel by pixel: its centre,
    // at offset (u, v) in half pixels from the box's centre, takes the pen
    // inside the shape grown by w - 1 half pixels each way but not inside
    // the one shrunk by w + 1, else the brush inside the shape itself;
    // for boxes of either orientation, odd and even sizes, pens of any
    // width or none, partly off the surface, and empty.
    void shapesFollowTheRulePixelByPixel() {
        constexpr int kSize = 24;
        std::mt19937 random(5);
        // Corners run from −8 to 32 on a surface of 24 pixels, so many boxes hang over an edge and
        // some lie wholly outside. As the corners are drawn independently, they come in either
        // order and may coincide.
        std::uniform_int_distribution<int> coordinate(-8, kSize + 8);
        std::uniform_int_distribution<int> penWidth(0, 7);
        // The check for positive sizes matters for the shrunk shape: with a wide pen on a small
        // box a − w − 1 drops to zero or below, nothing counts as inside it, and the pen takes the
        // whole shape.
        const auto inBox = [](std::int64_t u, std::int64_t v, std::int64_t a, std::int64_t b) {
            return a > 0 && b > 0 && std::abs(u) <= a && std::abs(v) <= b;
        };
        // The ellipse equation u²/a² + v²/b² ≤ 1 multiplied out, so that it stays exact in
        // integers. Squaring would hide a negative size, which is why the sign is checked first.
        const auto inEllipse = [](std::int64_t u, std::int64_t v, std::int64_t a, std::int64_t b) {
            return a > 0 && b > 0 && u * u * b * b + v * v * a * a <= a * a * b * b;
        };
        for (int shape = 0; shape < 600; ++shape) {
            // Odd shapes are ellipses and even ones rectangles, 300 of each.
            const bool ellipse = shape % 2;
            const int x1 = coordinate(random), y1 = coordinate(random);
            const int x2 = coordinate(random), y2 = coordinate(random);
            const int width = penWidth(random);
            GdiCanvas canvas(kSize, kSize);
            canvas.pen.color = kRed;
            canvas.pen.width = width;
            // Width 0 stands for no pen in this test. The style has to say so, because a solid pen
            // of width 0 still draws one pixel wide.
            canvas.pen.style = width == 0 ? PenStyle::Clear : PenStyle::Solid;
            canvas.brush.color = kGreen;
            if (ellipse)
                canvas.Ellipse(x1, y1, x2, y2);
            else
                canvas.Rectangle(x1, y1, x2, y2);

            QImage expected(kSize, kSize, QImage::Format_RGB32);
            expected.fill(kWhitePixel);
            // Half the box's width in pixels is |x2 − x1| / 2, which is |x2 − x1| when counted in
            // half pixels. Taking absolute values makes the order of the corners irrelevant.
            const std::int64_t a = std::abs(x2 - x1), b = std::abs(y2 - y1);
            // With width 0 the pen test below is skipped, so the value 1 has no effect on that
            // picture.
            const std::int64_t w = std::max(width, 1);
            const auto inside = [&](std::int64_t u, std::int64_t v, std::int64_t ga,
                                    std::int64_t gb) {
                return ellipse ? inEllipse(u, v, ga, gb) : inBox(u, v, ga, gb);
            };
            // A box without width or height draws nothing.
            for (int y = 0; y < kSize && a > 0 && b > 0; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // The centre of pixel x is x + 1/2 and the box's centre is (x1 + x2) / 2;
                    // doubling both keeps the difference whole. For a box from 2 to 7, pixels 2
                    // and 6 give u = −4 and 4, within a = 5, while pixels 1 and 7 give −6 and 6
                    // and fall outside.
                    const std::int64_t u = 2 * x + 1 - (x1 + x2);
                    const std::int64_t v = 2 * y + 1 - (y1 + y2);
                    // For the same box from 2 to 7, a 1-pixel pen takes |u| ≤ 5 but not |u| ≤ 3,
                    // so columns 2 and 6 are pen and 3 to 5 are brush. A 2-pixel pen takes |u| ≤ 6
                    // but not |u| ≤ 2, so columns 1, 2, 6 and 7 are pen.
                    if (width > 0 && inside(u, v, a + w - 1, b + w - 1) &&
                        !inside(u, v, a - w - 1, b - w - 1))
                        expected.setPixel(x, y, kRedPixel);
                    else if (inside(u, v, a, b))
                        expected.setPixel(x, y, kGreenPixel);
                }
            // The message carries the corners and the pen width, enough to draw the failing shape
            // again by itself.
            QVERIFY2(canvas.image() == expected,
                     qPrintable(QStringLiteral("%1 %2, %3, %4, %5 with a pen of %6: %7")
                                    .arg(ellipse ? "ellipse" : "rectangle")
                                    .arg(x1)
                                    .arg(y1)
                                    .arg(x2)
                                    .arg(y2)
                                    .arg(width)
                                    .arg(FirstDifference(canvas.image(), expected))));
        }
    }

    void shapeFillsItsBoxWithoutRightAndBottomEdge() {
        QFETCH(bool, ellipse);
        QFETCH(GdiRect, box);
        QFETCH(QRect, covered);
        GdiCanvas canvas(20, 20);
        canvas.pen.color = kRed;
        canvas.brush.color = kGreen;
        if (ellipse)
            canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        else
            canvas.Rectangle(box.left, box.top, box.right, box.bottom);
        const QImage& image = canvas.image();
        // Pen and brush have different colours here, so the painted area is both lists together.
        // Their order does not matter to the size and the bounds.
        QList<QPoint> painted = PixelsOf(image, kRedPixel) + PixelsOf(image, kGreenPixel);
        // Red, green and white must account for all 400 pixels. A pixel left black or blended from
        // two colours would make the sum fall short.
        QCOMPARE(painted.size() + PixelsOf(image, kWhitePixel).size(), 20 * 20);
        QCOMPARE(BoundsOf(painted), covered);
        // The shape is symmetric in its box both ways.
        const QImage inBox = image.copy(covered);
        // For the boxes without width or height, covered is null, and QImage::copy then returns
        // the whole image. That picture is entirely white and so passes both mirror checks.
        COMPARE_PICTURES(inBox.mirrored(true, false), inBox);
        COMPARE_PICTURES(inBox.mirrored(false, true), inBox);
    }

    void outlineTakesThePenAndInsideTheBrush() {
        GdiCanvas canvas(20, 20);
        canvas.pen.color = kRed;
        canvas.brush.color = kGreen;
        canvas.Rectangle(2, 3, 7, 7);
        canvas.Ellipse(8, 2, 20, 14);
        const QImage& image = canvas.image();
        // The rectangle fills columns 2 to 6 and rows 3 to 6. The ellipse to its right has red
        // pixels in the same rows, so the first five entries are cut out to see the rectangle
        // alone.
        QCOMPARE(ColumnsOf(image, 3, kRedPixel).mid(0, 5), Range(2, 6));
        QCOMPARE(ColumnsOf(image, 6, kRedPixel).mid(0, 5), Range(2, 6));
        for (int row = 4; row <= 5; ++row) {
            // Rows 4 and 5 are the ones between the top and bottom outline, with three brush
            // columns between the two pen columns. Again the ellipse's own green pixels follow in
            // the list and are cut off.
            QCOMPARE(ColumnsOf(image, row, kGreenPixel).mid(0, 3), Range(3, 5));
            QCOMPARE(image.pixel(2, row), kRedPixel);
            QCOMPARE(image.pixel(6, row), kRedPixel);
        }
        // The ellipse: a ring of pen pixels round a brush-coloured middle.
        QCOMPARE(image.pixel(13, 7), kGreenPixel);
        // The box runs from (8, 2) to (20, 14), so its outermost pixels are columns 8 and 19 and
        // rows 2 and 13. These four checks look at the ring where it touches each side.
        QCOMPARE(image.pixel(8, 7), kRedPixel);
        QCOMPARE(image.pixel(19, 7), kRedPixel);
        QCOMPARE(image.pixel(13, 2), kRedPixel);
        QCOMPARE(image.pixel(13, 13), kRedPixel);
        // The ring is one pixel thick here. In half pixels from the centre this pixel is at (−9,
        // −1), and 81 + 1 = 82 lies within the shrunk radius 10 squared, while its neighbour at
        // (−11, −1) gives 122 and belongs to the pen.
        QCOMPARE(image.pixel(9, 7), kGreenPixel);
    }

    // Band of a pen of width w round the box (20, 20)–(40, 30): from `first`
    // to `last` pixels across the left and top edges, mirrored at the right
    // and bottom ones, the inside filled with the brush.
    void widePenIsCentredOnTheOutline_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("1") << 1 << 0 << 0;
        QTest::newRow("2") << 2 << -1 << 0;
        QTest::newRow("3") << 3 << -1 << 1;
        // An even width cannot be centred on a row of pixels. It reaches width / 2 = 2 pixels
        // outwards and one pixel less inwards, which makes −2 to 1.
        QTest::newRow("4") << 4 << -2 << 1;
        QTest::newRow("5") << 5 << -2 << 2;
        QTest::newRow("0 draws as 1") << 0 << 0 << 0;
        QTest::newRow("negative draws as 1") << -3 << 0 << 0;
    }

    void widePenIsCentredOnTheOutline() {
        QFETCH(int, width);
        QFETCH(int, first);
        QFETCH(int, last);
        GdiCanvas canvas(64, 64);
        canvas.pen.color = kRed;
        canvas.pen.width = width;
        canvas.brush.color = kGreen;
        canvas.Rectangle(20, 20, 40, 30);
        const QImage& image = canvas.image();
        // The box's last column is 39, as 40 lies outside it, so the right band is the left one
        // mirrored about the box's centre. With a pen of 4 the red columns are 18 to 21 and 38 to
        // 41. Row 25 passes halfway down the box, clear of the bands at top and bottom.
        QCOMPARE(ColumnsOf(image, 25, kRedPixel),
                 Range(20 + first, 20 + last) + Range(39 - last, 39 - first));
        QCOMPARE(RowsOf(image, 30, kRedPixel),
                 Range(20 + first, 20 + last) + Range(29 - last, 29 - first));
        // The brush gets what lies between the two bands: with a pen of 4, columns 22 to 37.
        QCOMPARE(ColumnsOf(image, 25, kGreenPixel), Range(21 + last, 38 - last));
    }

    // The support plate's case: a 5-pixel pen centred on a box 5 pixels
    // high leaves nothing of the inside.
    void widePenCoversAThinBoxWhole() {
        GdiCanvas canvas(129, 20);
        canvas.pen.color = kRed;
        canvas.pen.width = 5;
        canvas.brush.color = kGreen;
        canvas.Rectangle(40, 5, 80, 10);
        const QList<QPoint> red = PixelsOf(canvas.image(), kRedPixel);
        // The box covers rows 5 to 9 and the pen reaches 2 pixels to each side of the outline. The
        // top band takes rows 3 to 7 and the bottom band rows 7 to 11, so they meet and no brush
        // row is left: 9 rows in all, and 44 columns from 38 to 81.
        QCOMPARE(BoundsOf(red), QRect(38, 3, 44, 9));
        // The count equals the area of the bounds, so the block is solid red without a gap.
        QCOMPARE(red.size(), 44 * 9);
    }

    void widePenLineIsCentredOnTheLine_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("covered");
        QTest::newRow("1") << 1 << QRect(10, 10, 10, 1);
        // The thin line has columns 10 to 19. Each pixel widens to a 4×4 square starting 2 pixels
        // up and left, so the first square begins at column 8 and the last one ends at 20: 13
        // columns, and rows 8 to 11. The squares stick out at both ends, so the line also grows
        // longer.
        QTest::newRow("4") << 4 << QRect(8, 8, 13, 4);
        QTest::newRow("5") << 5 << QRect(8, 8, 14, 5);
    }

    void widePenLineIsCentredOnTheLine() {
        QFETCH(int, width);
        QFETCH(QRect, covered);
        GdiCanvas canvas(32, 32);
        canvas.pen.width = width;
        canvas.MoveTo(10, 10);
        canvas.LineTo(20, 10);
        const QList<QPoint> black = PixelsOf(canvas.image(), kBlackPixel);
        QCOMPARE(BoundsOf(black), covered);
        // Together with the bounds this shows a filled rectangle, with no corner rounded off and
        // no pixel missing.
        QCOMPARE(black.size(), covered.width() * covered.height());
    }

    // Walking along a line gives its pixels as they are computed one by one,
    // from any start, on lines up to the whole 32-bit plane long and every
    // way round; and the indices within a range along the longer axis are
    // exactly those whose pixels lie there.
    void walkGivesTheLinesPixels() {
        std::mt19937 random(3);
        std::uniform_int_distribution<int> anywhere(kIntMin, kIntMax);
        std::uniform_int_distribution<int> near(-40, 40);
        for (int round = 0; round < 400; ++round) {
            // Odd rounds take ends from the whole 32-bit plane, even rounds from −40 to 40, where
            // short lines, ties and equal coordinates are much more likely.
            const bool huge = round % 2;
            const auto coordinate = [&] { return huge ? anywhere(random) : near(random); };
            const GdiLine line(coordinate(), coordinate(), coordinate(), coordinate());
            // A line without pixels has no index to start from, and the distribution below needs
            // its upper bound to be at least its lower one.
            if (line.count() == 0)
                continue;
            // Indices are 64-bit, because a line from the lowest to the highest int has 2^32 − 1
            // pixels, more than an int can count.
            std::uniform_int_distribution<std::int64_t> index(0, line.count() - 1);
            GdiLine::Walk walk(line, index(random));
            // The walk begins somewhere along the line rather than at its start, so its initial
            // state has to be right for any index, and up to 100 steps then check how Next()
            // carries it on. It stops at the line's last pixel.
            for (int step = 0; step < 100 && walk.index() < line.count(); ++step, walk.Next()) {
                const GdiLine::Pixel expected = line.at(walk.index());
                QCOMPARE(walk.pixel().x, expected.x);
                QCOMPARE(walk.pixel().y, expected.y);
            }
            // The second random number is at least −40, so adding 40 keeps high from falling below
            // low. The range may still miss the line altogether.
            const std::int64_t low = near(random), high = low + near(random) + 40;
            // The result is half open: first is the first index inside the range and last the one
            // just behind it.
            const auto [first, last] = line.IndicesWithin(low, high);
            const auto along = [&](std::int64_t k) {
                return line.alongX() ? line.at(k).x : line.at(k).y;
            };
            // Each index moves one pixel along the longer axis, so the pixels inside the range are
            // consecutive. Looking at both sides of each end is then enough to find a bound that
            // is off by one. Indices off the line have no pixel and are skipped.
            for (std::int64_t k : {first - 1, first, last - 1, last}) {
                if (k < 0 || k >= line.count())
                    continue;
                const bool within = along(k) >= low && along(k) <= high;
                QCOMPARE(within, k >= first && k < last);
            }
        }
    }

    // Any line, any pen: every pixel the 1-pixel line sets, widened to the
    // pen's square, and nothing else. The lines run every way, steep and
    // flat, and beyond the surface's edges; with pens wider than the surface
    // from far beyond it too.
    void widePenLineIsEverySquareAlongTheLine_data() {
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("widestPen");
        QTest::newRow("near the surface") << -20 << 60 << 7;
        // The surface is 40 pixels square, so a pen up to 400 wide can cover it all from a line
        // that passes well outside it.
        QTest::newRow("far beyond, pens wider than the surface") << -3000 << 3000 << 400;
    }

    // The expected picture is painted the slow way, a full square for every pixel of the line,
    // using GdiLine::at, which gives a pixel directly from its index. Overlapping squares set the
    // same black again, so their order does not matter.
    void widePenLineIsEverySquareAlongTheLine() {
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(int, widestPen);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> coordinate(lowest, highest);
        std::uniform_int_distribution<int> penWidth(1, widestPen);
        for (int round = 0; round < 400; ++round) {
            const QPoint from(coordinate(random), coordinate(random));
            const QPoint to(coordinate(random), coordinate(random));
            const int width = penWidth(random);
            GdiCanvas canvas(40, 40);
            canvas.pen.width = width;
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());

            QImage expected(40, 40, QImage::Format_RGB32);
            expected.fill(Qt::white);
            const GdiLine line(from.x(), from.y(), to.x(), to.y());
            for (std::int64_t k = 0; k < line.count(); ++k) {
                const GdiLine::Pixel p = line.at(k);
                // The square reaches width / 2 pixels towards lower coordinates.
                const std::int64_t left = p.x - width / 2;
                // For a width of 4 and a line pixel at y = 10 the square takes rows 8 to 11, for a
                // width of 5 rows 8 to 12.
                const std::int64_t top = p.y - width / 2;
                // The loops are cut to the surface because setPixel needs coordinates inside the
                // image. A square wholly outside leaves them empty.
                for (std::int64_t y = std::max<std::int64_t>(top, 0);
                     y < std::min<std::int64_t>(top + width, 40); ++y)
                    for (std::int64_t x = std::max<std::int64_t>(left, 0);
                         x < std::min<std::int64_t>(left + width, 40); ++x)
                        expected.setPixel(int(x), int(y), kBlackPixel);
            }
            QVERIFY2(canvas.image() == expected,
                     qPrintable(QStringLiteral("line (%1, %2) to (%3, %4), width %5")
                                    .arg(from.x())
                                    .arg(from.y())
                                    .arg(to.x())
                                    .arg(to.y())
                                    .arg(width)));
        }
    }

    // A box that misses one edge of the surface by a pixel fills all but
    // that row or column; only a box covering the surface fills it all.
    void fillRectFillsItsBoxOnly_data() {
        // The box's corners as GDI gives them: its right and bottom lie
        // just outside it.
        QTest::addColumn<QRect>("box");
        // This column is a plain Qt rectangle given by position and size, unlike the box column,
        // whose QRect serves to carry two corners. QRect returns the corner points it was built
        // from unchanged, so box.right() is 12 for the surface itself.
        QTest::addColumn<QRect>("filled");
        const QRect all(0, 0, 12, 9);
        QTest::newRow("the surface") << QRect(QPoint(0, 0), QPoint(12, 9)) << all;
        QTest::newRow("beyond it") << QRect(QPoint(-5, -5), QPoint(40, 40)) << all;
        QTest::newRow("given backwards") << QRect(QPoint(12, 9), QPoint(0, 0)) << all;
        // The box starts at column 1, so column 0 stays white and 11 × 9 pixels are filled.
        QTest::newRow("short at the left")
            << QRect(QPoint(1, 0), QPoint(12, 9)) << all.adjusted(1, 0, 0, 0);
        QTest::newRow("short at the top")
            << QRect(QPoint(0, 1), QPoint(12, 9)) << all.adjusted(0, 1, 0, 0);
        QTest::newRow("short at the right")
            << QRect(QPoint(0, 0), QPoint(11, 9)) << all.adjusted(0, 0, -1, 0);
        QTest::newRow("short at the bottom")
            << QRect(QPoint(0, 0), QPoint(12, 8)) << all.adjusted(0, 0, 0, -1);
    }

    void fillRectFillsItsBoxOnly() {
        QFETCH(QRect, box);
        QFETCH(QRect, filled);
        GdiCanvas canvas(12, 9);
        canvas.brush.color = kGreen;
        canvas.FillRect({box.left(), box.top(), box.right(), box.bottom()});
        const QList<QPoint> green = PixelsOf(canvas.image(), kGreenPixel);
        // Bounds and count together show that the filled part is exactly this rectangle and has no
        // holes.
        QCOMPARE(BoundsOf(green), filled);
        QCOMPARE(green.size(), filled.width() * filled.height());
    }

    void clearPenDrawsNoLineAndNoOutline() {
        GdiCanvas canvas(12, 12);
        canvas.pen.style = PenStyle::Clear;
        canvas.pen.color = kRed;
        canvas.brush.color = kGreen;
        canvas.MoveTo(0, 0);
        canvas.LineTo(11, 0);
        // A clear pen paints nothing, yet LineTo still moves the pen position as it does with a
        // visible one.
        QCOMPARE(canvas.penPos(), QPoint(11, 0));
        canvas.Rectangle(2, 3, 7, 7);
        QVERIFY(PixelsOf(canvas.image(), kRedPixel).isEmpty());
        const QList<QPoint> green = PixelsOf(canvas.image(), kGreenPixel);
        // Without an outline the brush covers the whole box, including the edge pixels that a
        // solid pen would have taken: 5 × 4 pixels instead of the inner 3 × 2.
        QCOMPARE(BoundsOf(green), QRect(2, 3, 5, 4));
        QCOMPARE(green.size(), 5 * 4);
    }

    void fillRectUsesTheBrushAndNotThePen() {
        GdiCanvas canvas(12, 12);
        canvas.pen.color = kRed;
        canvas.brush.color = kGreen;
        canvas.FillRect({3, 4, 8, 6});
        const QList<QPoint> green = PixelsOf(canvas.image(), kGreenPixel);
        // The pen is still solid and red here, so an outline would have taken pixels from the
        // green area. All 5 × 2 of them are green, as right and bottom lie outside the box.
        QCOMPARE(BoundsOf(green), QRect(3, 4, 5, 2));
        QCOMPARE(green.size(), 5 * 2);
        // The clip rectangle follows the same convention as the box that FillRect takes, so it can
        // be passed on as it is to fill the whole surface.
        canvas.FillRect(canvas.clipRect());
        QCOMPARE(PixelsOf(canvas.image(), kGreenPixel).size(), 12 * 12);
    }

    void coloursAreGivenBlueGreenRed_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QRgb>("pixel");
        QTest::newRow("red") << TColor{0x0000FF} << qRgb(255, 0, 0);
        QTest::newRow("green") << TColor{0x008000} << qRgb(0, 128, 0);
        QTest::newRow("blue") << TColor{0xFF0000} << qRgb(0, 0, 255);
        // Three different bytes show any swap: the lowest, 0x56, is red, 0x34 is green and 0x12 is
        // blue. The green row above would look the same in either order.
        QTest::newRow("mixed") << TColor{0x123456} << qRgb(0x56, 0x34, 0x12);
    }

    void coloursAreGivenBlueGreenRed() {
        QFETCH(TColor, color);
        QFETCH(QRgb, pixel);
        GdiCanvas canvas(4, 4);
        canvas.pen.color = color;
        canvas.brush.color = color;
        // The pen colours row 0 and the brush rows 2 and 3, so that one pixel from each shows the
        // conversion for both.
        canvas.MoveTo(0, 0);
        canvas.LineTo(4, 0);
        canvas.FillRect({0, 2, 4, 4});
        QCOMPARE(canvas.image().pixel(1, 0), pixel);
        QCOMPARE(canvas.image().pixel(1, 3), pixel);
    }

    // A picture on a small surface is the corresponding part of the same
    // picture on a larger one. The drawings take the origin of the small
    // surface within the one they draw on.
    void drawingIsClippedToTheSurface_data() {
        QTest::addColumn<PlacedDrawing>("draw");
        QTest::newRow("lines leaving every edge") << PlacedDrawing([](GdiCanvas& c, int x, int y) {
            c.MoveTo(x + 10, y + 6);
            c.LineTo(x + 40, y + 9);
            c.LineTo(x - 15, y - 7);
            c.LineTo(x + 12, y + 30);
        });
        QTest::newRow("wide line over a corner") << PlacedDrawing([](GdiCanvas& c, int x, int y) {
            c.pen.width = 5;
            c.MoveTo(x - 3, y - 3);
            c.LineTo(x + 25, y + 15);
        });
        // The first rectangle hangs over the top left corner, the second over the bottom right
        // one, so that on the 20×12 surface a different pair of sides is cut from each outline.
        QTest::newRow("rectangles over the edges") << PlacedDrawing([](GdiCanvas& c, int x, int y) {
            c.pen.width = 3;
            c.pen.color = kRed;
            c.brush.color = kGreen;
            c.Rectangle(x - 5, y - 4, x + 6, y + 5);
            c.Rectangle(x + 15, y + 8, x + 22, y + 14);
        });
        QTest::newRow("ellipses over the edges") << PlacedDrawing([](GdiCanvas& c, int x, int y) {
            c.pen.color = kRed;
            c.brush.color = kGreen;
            c.Ellipse(x + 4, y + 6, x + 16, y + 18);
            c.pen.width = 5;
            c.Ellipse(x - 10, y - 10, x + 30, y + 22);
        });
        QTest::newRow("fill over the edges") << PlacedDrawing([](GdiCanvas& c, int x, int y) {
            c.brush.color = kGreen;
            c.FillRect({x - 5, y + 3, x + 25, y + 40});
        });
        // On the small surface these fill it whole, on the large one a part.
        QTest::newRow("fill over the whole surface")
            << PlacedDrawing([](GdiCanvas& c, int x, int y) {
                   // The first line is painted over by the fill. The last one starts where the
                   // first ended, at (18, 10), so it also shows that FillRect leaves the pen
                   // position alone and that later drawings lie on top.
                   c.MoveTo(x + 2, y + 2);
                   c.LineTo(x + 18, y + 10);
                   c.brush.color = kGreen;
                   c.FillRect({x - 1, y - 1, x + 21, y + 13});
                   c.LineTo(x + 2, y + 10);
               });
        QTest::newRow("fill of exactly the surface, given backwards")
            << PlacedDrawing([](GdiCanvas& c, int x, int y) {
                   // The corners are those of the small surface in reverse order, so the fill
                   // covers it exactly without reaching beyond. The line drawn afterwards has to
                   // stay visible.
                   c.brush.color = kGreen;
                   c.FillRect({x + 20, y + 12, x, y});
                   c.MoveTo(x - 3, y + 5);
                   c.LineTo(x + 23, y + 7);
               });
    }

    void drawingIsClippedToTheSurface() {
        QFETCH(PlacedDrawing, draw);
        // The drawings in the table span from −15 to 40, so with a margin of 30 on each side they
        // fit on the 80×72 surface uncut. A new row reaching further needs a larger margin, or
        // both pictures would be clipped.
        constexpr int kMargin = 30;
        const QImage small = Drawn(20, 12, [&](GdiCanvas& c) { draw(c, 0, 0); });
        const QImage large = Drawn(20 + 2 * kMargin, 12 + 2 * kMargin,
                                   [&](GdiCanvas& c) { draw(c, kMargin, kMargin); });
        // Two blank pictures would compare equal, so first make sure that something was painted on
        // the small surface.
        QVERIFY(PixelsOf(small, kWhitePixel).size() < 20 * 12);
        COMPARE_PICTURES(small, large.copy(kMargin, kMargin, 20, 12));
    }

    // Coordinates anywhere in the 32-bit range draw exactly the pixels that
    // reach the surface, computed without overflow.
    void hugeCoordinatesDrawWhatReachesTheSurface_data() {
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<Drawing>("expected");
        // Both drawings run on the 20×12 surface. The second one, with ordinary coordinates, says
        // which pixels of the first are to be seen.
        QTest::newRow("down to y = 2·10^9") << Drawing([](GdiCanvas& c) {
            c.MoveTo(5, 10);
            c.LineTo(5, 2'000'000'000);
        }) << Drawing([](GdiCanvas& c) {
            c.MoveTo(5, 10);
            c.LineTo(5, 12);
        });
        QTest::newRow("from y = −2·10^9") << Drawing([](GdiCanvas& c) {
            c.MoveTo(5, -2'000'000'000);
            c.LineTo(5, 4);
        }) << Drawing([](GdiCanvas& c) {
            c.MoveTo(5, 0);
            c.LineTo(5, 4);
        });
        QTest::newRow("diagonal across the plane") << Drawing([](GdiCanvas& c) {
            c.MoveTo(kIntMin, kIntMin);
            c.LineTo(kIntMax, kIntMax);
        }) << Drawing([](GdiCanvas& c) {
            // Both coordinates grow together from the same value, so the line passes through (0,
            // 0) and keeps x equal to y. The end (12, 12) is left out and would be the first pixel
            // below the surface.
            c.MoveTo(0, 0);
            c.LineTo(12, 12);
        });
        // Past the plane's middle the line is nearer to row 1 than to row 0.
        QTest::newRow("one row over the plane") << Drawing([](GdiCanvas& c) {
            // At x = 0 the line has made 2^31 of its 2^32 − 1 steps, just over half, so its height
            // is a little above 1/2 and rounds to row 1. The whole visible part therefore lies in
            // row 1.
            c.MoveTo(kIntMin, 0);
            c.LineTo(kIntMax, 1);
        }) << Drawing([](GdiCanvas& c) {
            c.MoveTo(0, 1);
            c.LineTo(20, 1);
        });
        QTest::newRow("one row over the plane, backwards") << Drawing([](GdiCanvas& c) {
            c.MoveTo(kIntMax, 1);
            c.LineTo(kIntMin, 0);
        }) << Drawing([](GdiCanvas& c) {
            c.MoveTo(0, 1);
            c.LineTo(20, 1);
        });
        QTest::newRow("rectangle round the plane") << Drawing([](GdiCanvas& c) {
            c.pen.width = 5;
            c.pen.color = kRed;
            c.brush.color = kGreen;
            // The outline runs far outside the surface, so no red shows and the surface lies
            // wholly in the brush-filled inside.
            c.Rectangle(kIntMin, kIntMin, kIntMax, kIntMax);
        }) << Drawing([](GdiCanvas& c) {
            c.brush.color = kGreen;
            c.FillRect(c.clipRect());
        });
        QTest::newRow("ellipse round the plane") << Drawing([](GdiCanvas& c) {
            c.pen.color = kRed;
            c.brush.color = kGreen;
            // Here the half sizes, counted in half pixels, are about 2^32, so a product such as
            // a²b² comes near 2^128 and does not fit 64 bits.
            c.Ellipse(kIntMin, kIntMin, kIntMax, kIntMax);
        }) << Drawing([](GdiCanvas& c) {
            c.brush.color = kGreen;
            c.FillRect(c.clipRect());
        });
        QTest::newRow("ellipse far off") << Drawing([](GdiCanvas& c) {
            // One ellipse is 12 pixels wide at the far right of the plane, the other 12 pixels
            // high at its far bottom. Each spans the whole plane along its other axis, yet neither
            // touches the surface.
            c.Ellipse(kIntMax - 12, kIntMin, kIntMax, kIntMax);
            c.Ellipse(kIntMin, kIntMax - 12, kIntMax, kIntMax);
        }) << Drawing([](GdiCanvas&) {});
        QTest::newRow("widest pen, short line") << Drawing([](GdiCanvas& c) {
            c.pen.width = kIntMax;
            // The line has a single pixel, (3, 3), whose square reaches about 2^30 pixels each way
            // and covers the surface. The expected picture gets the same black from the brush.
            c.MoveTo(3, 3);
            c.LineTo(4, 3);
        }) << Drawing([](GdiCanvas& c) {
            c.brush.color = 0x000000;
            c.FillRect(c.clipRect());
        });
        // A pen 2^31 − 1 wide reaches 2^30 − 1 pixels to either side.
        QTest::newRow("widest pen, just reaching") << Drawing([](GdiCanvas& c) {
            c.pen.width = kIntMax;
            // The square starts 1'073'741'823 pixels to the left and is 2^31 − 1 wide, so its last
            // column is −1'073'741'823 + 1'073'741'823 = 0. Just column 0 turns black.
            c.MoveTo(-1'073'741'823, kIntMin);
            c.LineTo(-1'073'741'823, kIntMax);
        }) << Drawing([](GdiCanvas& c) {
            c.MoveTo(0, 0);
            c.LineTo(0, 12);
        });
        QTest::newRow("widest pen, just not reaching") << Drawing([](GdiCanvas& c) {
            c.pen.width = kIntMax;
            // One pixel further left the last column is −1, and the surface stays white.
            c.MoveTo(-1'073'741'824, kIntMin);
            c.LineTo(-1'073'741'824, kIntMax);
        }) << Drawing([](GdiCanvas&) {});
        QTest::newRow("widest pen, small box") << Drawing([](GdiCanvas& c) {
            c.pen.width = kIntMax;
            c.pen.color = kRed;
            // The pen is far wider than the box, so the shrunk shape is empty and the default
            // white brush shows nowhere.
            c.Rectangle(3, 3, 5, 5);
        }) << Drawing([](GdiCanvas& c) {
            c.brush.color = kRed;
            c.FillRect(c.clipRect());
        });
    }

    void hugeCoordinatesDrawWhatReachesTheSurface() {
        QFETCH(Drawing, draw);
        QFETCH(Drawing, expected);
        COMPARE_PICTURES(Drawn(20, 12, draw), Drawn(20, 12, expected));
    }

    void everyDrawingOperationReportsAChange() {
        int changes = 0;
        // The callback is counted, not its rectangle. Neither creating the canvas nor MoveTo may
        // call it, as the count is still 0 afterwards.
        GdiCanvas canvas(8, 8, [&](const QRect&) { ++changes; });
        canvas.MoveTo(1, 1);
        QCOMPARE(changes, 0);
        canvas.LineTo(3, 3);
        QCOMPARE(changes, 1);
        // A rectangle paints an outline and an inside but makes one report for both, and so does
        // the ellipse.
        canvas.Rectangle(1, 1, 4, 4);
        QCOMPARE(changes, 2);
        canvas.Ellipse(1, 1, 4, 4);
        QCOMPARE(changes, 3);
        canvas.FillRect(canvas.clipRect());
        QCOMPARE(changes, 4);
    }

    // A surface redrawn from whole fills of one colour again and again,
    // with fills of other colours now and then, shows what the drawings
    // make of a fully filled surface; and each drawing reports every
    // logical pixel whose shown pixels it changed; also after a change of
    // the ratio replaces the surface.
    void redrawsShowTheSameAsFromAFullFill_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }

    void redrawsShowTheSameAsFromAFullFill() {
        QFETCH(double, ratio);
        QList<QRect> reported;
        GdiCanvas canvas(40, 30, [&](const QRect& changed) { reported.append(changed); });
        // The reference gets the same drawings, but is fully repainted before each whole fill, so
        // it shows the right picture whatever the other canvas manages to skip.
        GdiCanvas reference(40, 30);
        canvas.SetDeviceRatio(ratio);
        reference.SetDeviceRatio(ratio);
        // deviceImage() returns a pointer that may be null; the 1:1 image is then the one shown.
        // The result is a QImage by value, so a picture kept in a variable does not change with
        // later drawings.
        const auto shown = [](const GdiCanvas& c) {
            return c.deviceImage() ? *c.deviceImage() : c.image();
        };
        std::mt19937 random(11);
        std::uniform_int_distribution<int> coordinate(-10, 50);
        std::uniform_int_distribution<int> choice(0, 99);
        for (int step = 0; step < 800; ++step) {
            // Around the change of the ratio: a white surface, a shape on it
            // and a white surface again.
            int kind = choice(random);
            // Kind 11 is a whole fill with white over the clip rectangle, and kind 60 in between
            // is an ellipse.
            if (step == 398 || step == 400)
                kind = 11;
            if (step == 399)
                kind = 60;
            // Before each whole fill the reference fills its surface with a
            // colour no whole fill has, so that each of its whole fills is full.
            const TColor wholeFill = kind < 5 ? 0x123456 : 0xFFFFFF;
            const TColor colour = static_cast<TColor>(random() & 0xFFFFFF);
            const int width = 1 + choice(random) % 6;
            const int a = coordinate(random), b = coordinate(random);
            const int c = coordinate(random), d = coordinate(random);
            // Halfway, the surfaces are replaced by ones at another ratio.
            if (step == 400) {
                // The first run goes from 1 or 1.5 to 2 and the last from 2 to 1.5, so the ratio
                // really changes in each. The variable is updated too, because the reported
                // rectangle is scaled with it further down.
                ratio = ratio == 2 ? 1.5 : 2;
                canvas.SetDeviceRatio(ratio);
                reference.SetDeviceRatio(ratio);
            }
            // Taken after the change of ratio, so that before and after have the same size and can
            // be compared pixel by pixel. Clearing the reports here also leaves out whatever the
            // change itself reported.
            const QImage before = shown(canvas);
            reported.clear();
            for (GdiCanvas* target : {&canvas, &reference}) {
                target->pen.color = colour;
                target->pen.width = width;
                // Flipping the top bit of each channel keeps the brush clearly apart from the pen
                // colour, so outline and inside can be told from each other.
                target->brush.color = colour ^ 0x808080;
                if (kind < 30) {
                    if (target == &reference) {
                        // Differs from the whole fill's colour in the lowest bit of red, which is
                        // enough to make the following fill repaint the entire reference surface.
                        target->brush.color = wholeFill ^ 1;
                        target->FillRect(target->clipRect());
                    }
                    target->brush.color = wholeFill;
                    // Odd kinds fill exactly the surface, even ones a larger box given backwards.
                    // Both cover the 40×30 surface and must be treated as whole fills.
                    target->FillRect(kind % 2 ? target->clipRect() : GdiRect{50, 40, -5, -5});
                } else if (kind < 40) {
                    target->FillRect({a, b, c, d});
                } else if (kind < 55) {
                    target->Rectangle(a, b, c, d);
                } else if (kind < 70) {
                    target->Ellipse(a, b, c, d);
                } else {
                    target->MoveTo(a, b);
                    target->LineTo(c, d);
                }
            }
            const QImage after = shown(canvas);
            QVERIFY2(after == shown(reference),
                     qPrintable(QStringLiteral("after step %1: %2")
                                    .arg(step)
                                    .arg(FirstDifference(after, shown(reference)))));
            // One step makes one reporting call on the canvas, even when the shape is empty or
            // lies off the surface.
            QCOMPARE(reported.size(), 1);
            // Reports are in logical pixels, the pictures in device pixels. The check goes one
            // way: a changed pixel outside the reported area is an error, while the area may well
            // include pixels that kept their colour.
            const QRect changed = ScaledRect(reported.front(), ratio);
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (!changed.contains(x, y) && after.pixel(x, y) != before.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("step %1 changed (%2, %3) outside %4, %5, "
                                                        "%6 x %7")
                                             .arg(step)
                                             .arg(x)
                                             .arg(y)
                                             .arg(changed.x())
                                             .arg(changed.y())
                                             .arg(changed.width())
                                             .arg(changed.height())));
        }
    }

    // A picture drawn again as it was changes nothing, so reports nothing;
    // moved, it reports only where it was and where it is.
    void aRedrawnPictureReportsOnlyWhereItWasAndIs() {
        QRect reported;
        // Each drawing consists of a fill and an ellipse, so the reports are united to see the
        // area of both together.
        GdiCanvas canvas(100, 60, [&](const QRect& changed) { reported |= changed; });
        canvas.SetDeviceRatio(2);
        const auto draw = [&](int x) {
            canvas.brush.color = 0xFFFFFF;
            canvas.FillRect(canvas.clipRect());
            canvas.pen.width = 3;
            canvas.Ellipse(x, 20, x + 10, 30);
        };
        draw(10);
        // The first drawing has nothing earlier to build on, and the whole surface must have been
        // reported by its end.
        QCOMPARE(reported, QRect(0, 0, 100, 60));
        reported = QRect();
        draw(10);
        // The ellipse is 10 pixels across and its 3-pixel pen reaches one pixel further on each
        // side, 12 in all. The limit of 20 leaves some room, but a report of the whole 100×60
        // surface fails.
        QVERIFY2(
            reported.width() <= 20 && reported.height() <= 20,
            qPrintable(QStringLiteral("%1 x %2").arg(reported.width()).arg(reported.height())));
        QVERIFY(reported.contains(QRect(10, 20, 10, 10)));
        reported = QRect();
        draw(60);
        // Columns 10 to 19 have to be wiped and 60 to 69 painted, so the united area spans at
        // least columns 10 to 69. The height limit below shows that it still does not grow to the
        // whole surface.
        QVERIFY(reported.contains(QRect(10, 20, 60, 10)));
        QVERIFY2(reported.height() <= 20, qPrintable(QString::number(reported.height())));
    }

    // Pictures each of a whole fill and a ring in another of six places:
    // each redraw from a fill of the last one's colour reports the last
    // ring, which its fill covers, and the new one, never an older ring. A
    // whole fill starts the record of what was drawn afresh, whatever its
    // colour: the first one, after a ring drawn before it, and one of a new
    // colour.
    void redrawReportsOnlyTheLastPictureAndTheNewOne_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("125 %") << 1.25;
        QTest::newRow("200 %") << 2.0;
    }

    void redrawReportsOnlyTheLastPictureAndTheNewOne() {
        QFETCH(double, ratio);
        QList<QRect> reported;
        GdiCanvas canvas(120, 40, [&](const QRect& changed) { reported.append(changed); });
        canvas.SetDeviceRatio(ratio);
        // 20 pixels apart: a ring's report, with its margin, reaches no other.
        const auto ring = [](int place) { return QRect(5 + 20 * place, 15, 10, 10); };
        const auto drawRing = [&](int place) {
            const QRect box = ring(place);
            canvas.Ellipse(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        };
        drawRing(0);
        const TColor fills[] = {0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080, 0x808080};
        for (int place = 1; place < 6; ++place) {
            reported.clear();
            canvas.brush.color = fills[place];
            canvas.FillRect(canvas.clipRect());
            canvas.brush.color = kGreen;
            drawRing(place);
            // A fill of a colour the last one did not have changes every pixel.
            if (fills[place] != fills[place - 1])
                continue;
            QRect all;
            for (const QRect& rect : reported) {
                all |= rect;
                for (int older = 0; older < place - 1; ++older)
                    QVERIFY2(!rect.intersects(ring(older)),
                             qPrintable(QStringLiteral("picture %1 reported %2, over picture "
                                                       "%3's ring at %4")
                                            .arg(place)
                                            .arg(Described(rect))
                                            .arg(older)
                                            .arg(Described(ring(older)))));
            }
            QVERIFY2(all.contains(ring(place - 1)) && all.contains(ring(place)),
                     qPrintable(QStringLiteral("picture %1 reported %2, not both %3 and %4")
                                    .arg(place)
                                    .arg(Described(all))
                                    .arg(Described(ring(place - 1)))
                                    .arg(Described(ring(place)))));
        }
    }

    // The logical box given for a box of device pixels covers every one of
    // them, at ratios whose device edges fall between logical ones: every
    // box within 16 × 16 device pixels of the origin, single pixels and the
    // one at the origin among them.
    void logicalBoxCoversEveryDevicePixel_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("125 %") << 1.25;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }

    void logicalBoxCoversEveryDevicePixel() {
        QFETCH(double, ratio);
        constexpr int kSize = 16;
        for (int left = 0; left < kSize; ++left)
            for (int right = left; right < kSize; ++right)
                for (int top = 0; top < kSize; ++top)
                    for (int bottom = top; bottom < kSize; ++bottom) {
                        const QRect device(QPoint(left, top), QPoint(right, bottom));
                        const QRect logical = LogicalRectCovering(device, ratio);
                        const QRect covered = ScaledRect(logical, ratio);
                        if (!covered.contains(device))
                            QFAIL(qPrintable(QStringLiteral("device pixels %1 given as logical "
                                                            "%2, which covers %3")
                                                 .arg(Described(device))
                                                 .arg(Described(logical))
                                                 .arg(Described(covered))));
                    }
    }

    // Where the screen's pixels do not line up with the logical ones (125 %,
    // 175 %), a drawing reports every logical pixel whose device pixels it
    // changed: even a fill of the one pixel at the origin, at 125 % one
    // device pixel, reports that logical pixel.
    void changeIsReportedOverEveryDevicePixelItTouched_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<Drawing>("draw");
        for (const double ratio : {1.25, 1.75}) {
            const int percent = static_cast<int>(ratio * 100);
            QTest::addRow("%d %%, the pixel at the origin", percent)
                << ratio << Drawing([](GdiCanvas& c) {
                       c.FillRect({0, 0, 1, 1});
                   });
            QTest::addRow("%d %%, one pixel inside", percent) << ratio << Drawing([](GdiCanvas& c) {
                c.FillRect({3, 5, 4, 6});
            });
            QTest::addRow("%d %%, a fill to the far corner", percent)
                << ratio << Drawing([](GdiCanvas& c) {
                       c.FillRect({5, 3, 12, 9});
                   });
            QTest::addRow("%d %%, a thin line", percent) << ratio << Drawing([](GdiCanvas& c) {
                c.MoveTo(1, 2);
                c.LineTo(10, 7);
            });
            QTest::addRow("%d %%, a wide line", percent) << ratio << Drawing([](GdiCanvas& c) {
                c.pen.width = 3;
                c.MoveTo(9, 1);
                c.LineTo(2, 7);
            });
            QTest::addRow("%d %%, an outlined rectangle", percent)
                << ratio << Drawing([](GdiCanvas& c) {
                       c.pen.width = 2;
                       c.Rectangle(3, 2, 8, 7);
                   });
            QTest::addRow("%d %%, an ellipse without outline", percent)
                << ratio << Drawing([](GdiCanvas& c) {
                       c.pen.style = PenStyle::Clear;
                       c.Ellipse(1, 1, 10, 8);
                   });
        }
    }

    void changeIsReportedOverEveryDevicePixelItTouched() {
        QFETCH(double, ratio);
        QFETCH(Drawing, draw);
        QList<QRect> reported;
        GdiCanvas canvas(12, 9, [&](const QRect& changed) { reported.append(changed); });
        canvas.SetDeviceRatio(ratio);
        canvas.brush.color = kGreen;
        const QImage before = *canvas.deviceImage();
        draw(canvas);
        const QImage& after = *canvas.deviceImage();
        QCOMPARE(reported.size(), 1);
        const QRect covered = ScaledRect(reported.front(), ratio);
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                ++changed;
                QVERIFY2(covered.contains(x, y),
                         qPrintable(QStringLiteral("device pixel (%1, %2) changed, outside the "
                                                   "report %3 (%4 on the device)")
                                        .arg(x)
                                        .arg(y)
                                        .arg(Described(reported.front()))
                                        .arg(Described(covered))));
            }
        QVERIFY2(changed > 0, "the drawing changed no device pixel");
    }

    // With a scaled surface kept, the 1:1 surface still holds every drawing
    // in its order, read at any moment: across whole fills and fills just
    // short of whole, more drawings than are ever held back between reads,
    // and changes of the ratio.
    void oneToOneSurfaceIsTheSameBesideAScaledOne() {
        // This canvas keeps ratio 1 throughout and serves as the reference for the other one's 1:1
        // image.
        GdiCanvas plain(40, 30);
        GdiCanvas scaled(40, 30);
        scaled.SetDeviceRatio(2);
        // Four boxes miss one edge of the surface by a pixel and must not be taken for whole
        // fills. The fifth is the whole surface given backwards. Kinds 0 to 4 index this array, so
        // the limit below has to match its length.
        const GdiRect nearlyWhole[] = {
            {1, 0, 40, 30}, {0, 1, 40, 30}, {0, 0, 39, 30}, {0, 0, 40, 29}, {40, 30, 0, 0}};
        std::mt19937 random(7);
        std::uniform_int_distribution<int> coordinate(-10, 50);
        std::uniform_int_distribution<int> choice(0, 99);
        for (int step = 0; step < 600; ++step) {
            const int kind = choice(random);
            const TColor colour = static_cast<TColor>(random() & 0xFFFFFF);
            const int width = 1 + choice(random) % 4;
            const int a = coordinate(random), b = coordinate(random);
            const int c = coordinate(random), d = coordinate(random);
            for (GdiCanvas* canvas : {&plain, &scaled}) {
                canvas->pen.color = colour;
                canvas->pen.width = width;
                canvas->brush.color = colour ^ 0x808080;
                // A whole fill right after the reads at steps 149 and 449, so that the drawings
                // that follow start from a covered surface.
                if (step == 150 || step == 450)
                    canvas->FillRect(canvas->clipRect());
                else if (kind < 5)
                    canvas->FillRect(nearlyWhole[kind]);
                else if (kind < 12)
                    canvas->FillRect({a, b, c, d});
                else if (kind < 25)
                    canvas->Rectangle(a, b, c, d);
                else if (kind < 38)
                    canvas->Ellipse(a, b, c, d);
                else {
                    canvas->MoveTo(a, b);
                    canvas->LineTo(c, d);
                }
                // Half the surface just before a change of the ratio and
                // again just after it, so that their order shows.
                if (step >= 199 && step <= 351 && (step % 50 == 49 || step % 50 == 1)) {
                    // Step 199 paints the left half blue and step 201 paints it green, with the
                    // change of ratio at 200 between them. The changes at 300 and 350 are enclosed
                    // in the same way.
                    canvas->brush.color = step % 50 == 49 ? 0xFF0000 : 0x00FF00;
                    canvas->FillRect({0, 0, 20, 30});
                }
            }
            // The ratio changes after this step's drawings, so those were made at 2 and the next
            // ones are made at 1.5. Ratio 1 from step 300 and 2 again from step 350 cover leaving
            // a scaled surface and coming back to one.
            if (step == 200)
                scaled.SetDeviceRatio(1.5);
            if (step == 300)
                scaled.SetDeviceRatio(1);
            if (step == 350)
                scaled.SetDeviceRatio(2);
            // Read now and then, once after more drawings than are held back.
            if (step == 0 || step == 149 || step == 210 || step == 299 || step == 310 ||
                step == 360 || step == 449 || step == 599)
                QVERIFY2(scaled.image() == plain.image(),
                         qPrintable(QStringLiteral("after step %1: %2")
                                        .arg(step)
                                        .arg(FirstDifference(scaled.image(), plain.image(),
                                                             plain.image().rect()))));
        }
    }
};

// Generates main(), which creates the application object and runs the slots. The .moc file is
// included at the end because the class with Q_OBJECT is defined in this source file, and its
// meta-object code needs to see the full definition.
QTEST_MAIN(GdiCanvasTest)
#include "gdi_canvas_test.moc"
