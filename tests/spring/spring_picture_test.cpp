// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_pixels.h"
#include "failure.h"
#include "image_difference.h"
#include "spring_picture.h"

#include <QBackingStore>
#include <QFrame>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using Drawing = std::function<void(GdiCanvas&)>;

namespace {

constexpr int kWidth = SpringPicture::kWidth;
constexpr int kHeight = SpringPicture::kHeight;
constexpr TColor kBlack = 0x000000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;
const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kGreenPixel = qRgb(0, 128, 0);

// What the picture should show, drawn directly on a fresh surface: the plate
// at (60, 10) outlined with a 5-pixel pen of `plateColor` and filled white,
// then `spring` drawn with a black 1-pixel pen and a black brush.
QImage Expected(TColor plateColor, const Drawing& spring) {
    GdiCanvas canvas(kWidth, kHeight);
    canvas.pen.color = plateColor;
    canvas.pen.width = 5;
    canvas.Rectangle(40, 5, 80, 10);
    canvas.pen = GdiPen{kBlack, 1, PenStyle::Solid};
    canvas.brush.color = kBlack;
    spring(canvas);
    return canvas.image();
}

QImage Redrawn(double x) {
    SpringPicture picture;
    picture.RedrawSpring(x);
    return *picture.surface();
}

QRect Rows(int first, int last) {
    return QRect(0, first, kWidth, last - first + 1);
}

QList<int> BlackRows(const QImage& image, int column, int fromRow) {
    QList<int> rows;
    for (int y = fromRow; y < image.height(); ++y)
        if (image.pixel(column, y) == kBlackPixel)
            rows.append(y);
    return rows;
}

int CountOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The surface a picture shows: in the screen's pixels where it scales them.
const QImage& ShownSurface(const GdiCanvas& canvas) {
    return canvas.deviceImage() ? *canvas.deviceImage() : canvas.image();
}

// The device pixels of a logical box on the screen the widget stands on.
QRect OnDevice(const QWidget& widget, const QRect& logical) {
    return ScaledRect(logical, widget.devicePixelRatioF());
}

// The rectangles of the paint events a widget receives.
class PaintedRects : public QObject {
public:
    QList<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

} // namespace

class SpringPictureTest : public QObject {
    Q_OBJECT

private slots:
    void panelShowsThroughUntilTheFirstDrawing() {
        QWidget panel;
        panel.resize(200, 700);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, QColor(10, 200, 30));
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        auto* picture = new SpringPicture(&panel);
        picture->move(0, 0);
        QCOMPARE(picture->size(), QSize(129, 673));
        QVERIFY(picture->surface() == nullptr);
        // The box in the grab's pixels, the screen's where Qt scales it.
        const QRect box = OnDevice(panel, QRect(0, 0, kWidth, kHeight));
        const QImage before = panel.grab().toImage();
        QCOMPARE(CountOf(before.copy(box), qRgb(10, 200, 30)), box.width() * box.height());

        picture->RedrawSpring(15);
        QVERIFY(picture->surface() != nullptr);
        QCOMPARE(picture->surface()->size(), QSize(129, 673));
        QCOMPARE(picture->surface()->format(), QImage::Format_RGB32);
        const QImage& shown = ShownSurface(picture->canvas());
        QCOMPARE(shown.size(), box.size());
        const QImage after = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        COMPARE_PICTURES(after.copy(box), shown);
    }

    // Once drawn, the picture covers its whole box: a new picture is not
    // painted over a fresh painting of the panel behind it, which would
    // cost a pass over the box and the panel's frame each time. Before the
    // first drawing the panel is painted there, as it shows through.
    void drawnPictureLeavesThePanelBehindItAlone() {
        QFrame panel;
        panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel.setAutoFillBackground(true);
        panel.resize(200, 700);
        auto* picture = new SpringPicture(&panel);
        picture->move(8, 8);
        PaintedRects painted;
        panel.installEventFilter(&painted);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCoreApplication::processEvents();

        painted.rects.clear();
        picture->update();
        QCoreApplication::processEvents();
        QVERIFY(!painted.rects.isEmpty());

        picture->RedrawSpring(15);
        QCoreApplication::processEvents();
        painted.rects.clear();
        for (const double x : {-20.0, 3.0, 50.0}) {
            picture->RedrawSpring(x);
            QCoreApplication::processEvents();
            QVERIFY2(painted.rects.isEmpty(), qPrintable(QStringLiteral("at x = %1").arg(x)));
        }
        const QImage& surface = ShownSurface(picture->canvas());
        const int at = static_cast<int>(std::round(8 * panel.devicePixelRatioF()));
        const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        COMPARE_PICTURES(shown.copy(QRect(QPoint(at, at), surface.size())), surface);
    }

    void drawingRepaintsAtTheNextEventPass() {
        SpringPicture picture;
        PaintedRects painted;
        picture.installEventFilter(&painted);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QCoreApplication::processEvents();

        painted.rects.clear();
        picture.RedrawSpring(15);
        QVERIFY(painted.rects.isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!painted.rects.isEmpty());

        // A failing redraw has blanked the picture, and that is shown too.
        painted.rects.clear();
        QVERIFY_THROWS_EXCEPTION(Failure, picture.RedrawSpring(1e18));
        QCoreApplication::processEvents();
        QVERIFY(!painted.rects.isEmpty());
        const QImage blank = picture.grab().toImage();
        const QRect box = OnDevice(picture, picture.rect());
        QCOMPARE(blank.size(), box.size());
        QCOMPARE(CountOf(blank, kWhitePixel), box.width() * box.height());
    }

    // Each drawing repaints only what it changed, and what the window then
    // shows is the surface as it is, whichever way the spring moved. Run at
    // 150 % too, where the changed device pixels are covered by logical ones.
    void repaintsOnlyWhatChangedAndShowsTheSurface() {
        SpringPicture picture;
        PaintedRects painted;
        picture.installEventFilter(&painted);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        picture.RedrawSpring(0);
        QCoreApplication::processEvents();
        // The lowest row of a spring at x, its ball's: the ball's box ends 6
        // pixels below the spring's end, its bottom row left out.
        const auto lowestRowOf = [](double x) { return static_cast<int>(300 - 10 * x) + 5; };
        double last = 0;
        for (const double x : {-20.0, 15.0, 15.0, 3.0, 25.0, -50.0, 0.0}) {
            picture.RedrawSpring(x);
            painted.rects.clear();
            QCoreApplication::processEvents();
            // What the window holds to show, in the screen's pixels.
            QPaintDevice* device = picture.backingStore()->paintDevice();
            QCOMPARE(device->devType(), int(QInternal::Image));
            const QImage& surface = ShownSurface(picture.canvas());
            const QImage shown = static_cast<QImage*>(device)
                                     ->copy(surface.rect())
                                     .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(
                shown == surface,
                qPrintable(
                    QStringLiteral("at x = %1: %2").arg(x).arg(FirstDifference(shown, surface))));
            // Only the spring's column is repainted: the plate reaches 20
            // pixels beside its axis, the margin of a change adds the pen's
            // 5 and a pixel's rounding.
            QVERIFY(!painted.rects.isEmpty());
            for (const QRect& rect : painted.rects)
                QVERIFY2(rect.left() >= 60 - 26 && rect.right() <= 60 + 26,
                         qPrintable(QStringLiteral("at x = %1 repainted %2 to %3")
                                        .arg(x)
                                        .arg(rect.left())
                                        .arg(rect.right())));
            // And only down to the lower of this spring and the last one:
            // what an older picture drew, the last one's fill has covered.
            // The margin is the ball's pen and a pixel's rounding.
            const int lowest = std::max(lowestRowOf(x), lowestRowOf(last)) + 2;
            for (const QRect& rect : painted.rects)
                QVERIFY2(rect.bottom() <= lowest,
                         qPrintable(QStringLiteral("at x = %1 after %2 repainted down to row %3, "
                                                   "below row %4")
                                        .arg(x)
                                        .arg(last)
                                        .arg(rect.bottom())
                                        .arg(lowest)));
            last = x;
        }
    }

    void springAtFifteenMetres() {
        const QImage image = Redrawn(15);
        // Top: the plate, the lead-in to (60, 14) and the line to the first
        // vertex (50, 17), from which the next line starts.
        COMPARE_PICTURES(image,
                         Expected(kRed,
                                  [](GdiCanvas& c) {
                                      c.MoveTo(60, 10);
                                      c.LineTo(60, 14);
                                      c.LineTo(50, 17);
                                  }),
                         Rows(0, 16));
        // Bottom: from the last vertex (50, 143) back to the axis at 145, the
        // tail to 149 and the ball (54, 143)–(66, 155) over it.
        COMPARE_PICTURES(image,
                         Expected(kRed,
                                  [](GdiCanvas& c) {
                                      c.MoveTo(50, 143);
                                      c.LineTo(60, 145);
                                      c.LineTo(60, 149);
                                      c.Ellipse(54, 143, 66, 155);
                                  }),
                         Rows(144, kHeight - 1));
        // Every vertex is the start of a line, and no other line reaches the
        // columns 50 and 70: 28 vertices on the left, 27 on the right.
        const QList<int> left = BlackRows(image, 50, 12);
        const QList<int> right = BlackRows(image, 70, 12);
        QCOMPARE(left.size(), 28);
        QCOMPARE(right.size(), 27);
        QCOMPARE(left.mid(0, 2), (QList<int>{17, 21}));
        QCOMPARE(right.mid(0, 2), (QList<int>{19, 24}));
        QCOMPARE(right.mid(25), (QList<int>{136, 140}));
        QCOMPARE(left.mid(26), (QList<int>{138, 143}));
        QCOMPARE(CountOf(image, kWhitePixel) + CountOf(image, kBlackPixel) +
                     CountOf(image, qRgb(255, 0, 0)),
                 kWidth * kHeight);
    }

    void restPosition() {
        const QImage image = Redrawn(0);
        // s = 9.666666984558105: the lead-in ends at 19, where the zigzag starts.
        COMPARE_PICTURES(image,
                         Expected(kRed,
                                  [](GdiCanvas& c) {
                                      c.MoveTo(60, 10);
                                      c.LineTo(60, 19);
                                  }),
                         Rows(0, 18));
        QCOMPARE(image.pixel(60, 19), kBlackPixel);
        // The last vertex, 10 + 57·s/2 = 285.50000906…, is 285.5 in single
        // precision; then back to the axis at 290, the tail to 300 and the
        // ball (54, 294)–(66, 306).
        COMPARE_PICTURES(image,
                         Expected(kRed,
                                  [](GdiCanvas& c) {
                                      c.MoveTo(50, 285);
                                      c.LineTo(60, 290);
                                      c.LineTo(60, 300);
                                      c.Ellipse(54, 294, 66, 306);
                                  }),
                         Rows(286, kHeight - 1));
    }

    // A line that passes midway between two pixels lights the left one when
    // it is steep, also when it runs leftwards: the line from the lead-in's
    // end to the first vertex of x = −39, and the zigzag of a spring longer
    // than 1,200 pixels, whose lines from right to left are all steep.
    void steepLinesGiveTheirTiesToTheLeftPixel_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QPoint>("lit");
        QTest::addColumn<QPoint>("unlit");
        // (60, 32) to (50, 44): x = 57.5 in row 35.
        QTest::newRow("−39, into the first vertex") << -39.0 << QPoint(57, 35) << QPoint(58, 35);
        // s = 48: (70, 106) to (50, 130), x = 67.5 in row 109.
        QTest::newRow("−115, a zigzag line leftwards")
            << -115.0 << QPoint(67, 109) << QPoint(68, 109);
    }

    void steepLinesGiveTheirTiesToTheLeftPixel() {
        QFETCH(double, x);
        QFETCH(QPoint, lit);
        QFETCH(QPoint, unlit);
        const QImage image = Redrawn(x);
        QCOMPARE(image.pixel(lit), kBlackPixel);
        QCOMPARE(image.pixel(unlit), kWhitePixel);
        QCOMPARE(ColumnsOf(image, lit.y(), kBlackPixel), QList<int>{lit.x()});
    }

    // endY = 10 is the support's own height: no length, a black plate, and
    // every line lies on row 10 under the plate.
    void endAtTheSupportGivesABlackPlate() {
        COMPARE_PICTURES(Redrawn(29), Expected(kBlack, [](GdiCanvas& c) {
                             c.MoveTo(50, 10);
                             c.LineTo(71, 10);
                             c.Ellipse(54, 4, 66, 16);
                         }));
    }

    // Only the distance counts: endY = −100 lies 110 pixels above the
    // support, as endY = 120 lies below it.
    void endAboveTheSupportDrawsAsBelow() {
        const QImage above = Redrawn(40);
        COMPARE_PICTURES(above, Redrawn(18));
        // The ball (54, 114)–(66, 126) ends the spring, as for endY = 120.
        QCOMPARE(BlackRows(above, 60, 120), (QList<int>{120, 121, 122, 123, 124, 125}));
    }

    // endY = 670: s = 22, the ball's box (54, 664)–(66, 676) reaches past
    // the last row, 672.
    void ballIsClippedAtTheLastRow() {
        const QImage image = Redrawn(-37);
        COMPARE_PICTURES(image,
                         Expected(kRed,
                                  [](GdiCanvas& c) {
                                      c.MoveTo(50, 637);
                                      c.LineTo(60, 648);
                                      c.LineTo(60, 670);
                                      c.Ellipse(54, 664, 66, 676);
                                  }),
                         Rows(638, kHeight - 1));
        // The last row is the ball's row 672 as a taller surface shows it.
        GdiCanvas taller(kWidth, kHeight + 10);
        taller.brush.color = kBlack;
        taller.Ellipse(54, 664, 66, 676);
        QVERIFY(taller.image().pixel(60, kHeight) == kBlackPixel);
        COMPARE_PICTURES(image.copy(Rows(kHeight - 1, kHeight - 1)),
                         taller.image().copy(Rows(kHeight - 1, kHeight - 1)));
    }

    // The lead-in alone crosses the surface: the plate and a straight line
    // from (60, 10) to the bottom edge, whatever the length, also when
    // 300 − 10·x lies beyond the 32-bit range.
    void springFarBeyondTheSurface_data() {
        QTest::addColumn<double>("x");
        QTest::newRow("5000") << 5000.0;
        QTest::newRow("−5000") << -5000.0;
        QTest::newRow("endY at the 32-bit minimum") << 214748394.8;
        QTest::newRow("endY at the 32-bit maximum") << -214748334.7;
        QTest::newRow("2.2e8") << 2.2e8;
        QTest::newRow("−2.2e8") << -2.2e8;
        QTest::newRow("9e17") << 9e17;
        QTest::newRow("−9e17") << -9e17;
        QTest::newRow("last x above −2^63") << 922337203685477504.0;
        QTest::newRow("last x below 2^63") << -922337203685477504.0;
    }

    void springFarBeyondTheSurface() {
        QFETCH(double, x);
        const QImage image = Redrawn(x);
        COMPARE_PICTURES(image, Expected(kRed, [](GdiCanvas& c) {
                             c.MoveTo(60, 10);
                             c.LineTo(60, kHeight);
                         }));
    }

    void failsBeyondTheSixtyFourBitRange_data() {
        QTest::addColumn<double>("x");
        QTest::newRow("1e18") << 1e18;
        QTest::newRow("−1e18") << -1e18;
        QTest::newRow("first x below −2^63") << 922337203685477632.0;
        QTest::newRow("first x at 2^63") << -922337203685477632.0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("−infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    }

    void failsBeyondTheSixtyFourBitRange() {
        QFETCH(double, x);
        for (const bool drawnBefore : {false, true}) {
            SpringPicture picture;
            if (drawnBefore)
                picture.RedrawSpring(15);
            QString message;
            try {
                picture.RedrawSpring(x);
            } catch (const Failure& failure) {
                message = QString::fromUtf8(failure.what());
            }
            QCOMPARE(message, QStringLiteral("Invalid floating point operation"));
            QVERIFY(picture.surface() != nullptr);
            QCOMPARE(CountOf(*picture.surface(), kWhitePixel), kWidth * kHeight);
        }
    }

    // 300 − 10·0.1 is 298.99999999999999994 in extended precision (exactly
    // 299 in double precision), so the end is at 298.
    void endIsFormedInExtendedPrecision() {
        const auto drawn = [](int endY) {
            SpringPicture picture;
            picture.DrawSpring(60, 10, 60, endY, 30);
            return *picture.surface();
        };
        const QImage image = Redrawn(0.1);
        COMPARE_PICTURES(image, drawn(298));
        QVERIFY(!FirstDifference(image, drawn(299)).isEmpty());
    }

    // Below three segments there is no zigzag: the lead-in, the return, the
    // tail and the ball.
    void fewSegments_data() {
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("endX");
        QTest::addColumn<int>("endY");
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<QRect>("ball");
        QTest::newRow("1") << 1 << 60 << 150
                           << QList<QPoint>{{60, 10}, {60, 150}, {60, 10}, {60, 150}}
                           << QRect(54, 144, 12, 12);
        QTest::newRow("2") << 2 << 60 << 150
                           << QList<QPoint>{{60, 10}, {60, 80}, {60, 80}, {60, 150}}
                           << QRect(54, 144, 12, 12);
        // The end point only gives the length: √(30² + 40²) = 50.
        QTest::newRow("1, end off the axis")
            << 1 << 90 << 50 << QList<QPoint>{{60, 10}, {60, 60}, {60, 10}, {60, 60}}
            << QRect(54, 54, 12, 12);
        QTest::newRow("3: one vertex")
            << 3 << 60 << 130 << QList<QPoint>{{60, 10}, {60, 50}, {50, 70}, {60, 90}, {60, 130}}
            << QRect(54, 124, 12, 12);
    }

    void fewSegments() {
        QFETCH(int, segments);
        QFETCH(int, endX);
        QFETCH(int, endY);
        QFETCH(QList<QPoint>, path);
        QFETCH(QRect, ball);
        SpringPicture picture;
        picture.DrawSpring(60, 10, endX, endY, segments);
        COMPARE_PICTURES(*picture.surface(), Expected(kRed, [&](GdiCanvas& c) {
            c.MoveTo(path.front().x(), path.front().y());
            for (const QPoint& p : path.mid(1))
                c.LineTo(p.x(), p.y());
            c.Ellipse(ball.left(), ball.top(), ball.right() + 1, ball.bottom() + 1);
        }));
    }

    void withoutSegmentsNothingIsDrawn_data() {
        QTest::addColumn<int>("segments");
        QTest::newRow("0") << 0;
        QTest::newRow("−1") << -1;
        QTest::newRow("most negative") << std::numeric_limits<int>::min();
    }

    void withoutSegmentsNothingIsDrawn() {
        QFETCH(int, segments);
        SpringPicture picture;
        picture.RedrawSpring(15);
        const QImage before = *picture.surface();
        picture.DrawSpring(60, 10, 60, 150, segments);
        COMPARE_PICTURES(*picture.surface(), before);
    }

    // The plate takes the brush, and the pen style, that the caller left;
    // afterwards the pen is black, 1 pixel and solid, the brush black.
    void plateIsFilledWithTheBrushTheCallerLeft() {
        SpringPicture picture;
        GdiCanvas& canvas = picture.canvas();
        canvas.pen.style = PenStyle::Clear;
        canvas.brush.color = kGreen;
        picture.DrawSpring(60, 10, 60, 150, 30);
        const QImage* image = picture.surface();
        QCOMPARE(CountOf(image->copy(40, 5, 40, 5), kGreenPixel), 40 * 5);
        QCOMPARE(CountOf(*image, kGreenPixel), 40 * 5);
        // The same on the surface a scaled screen shows, in its pixels; there
        // the lead-in's pen is wider, and its square reaches half its width
        // above the support point, into the plate's last rows.
        const QRect plate = OnDevice(picture, QRect(40, 5, 40, 5));
        const QImage& shown = ShownSurface(canvas);
        const int green = CountOf(shown.copy(plate), kGreenPixel);
        const int leadIn = ScaledLineWidth(1, picture.devicePixelRatioF());
        QCOMPARE(plate.width() * plate.height() - green, leadIn * (leadIn / 2));
        QCOMPARE(CountOf(shown.copy(plate), kBlackPixel), leadIn * (leadIn / 2));
        QCOMPARE(CountOf(shown, kGreenPixel), green);
        QCOMPARE(canvas.pen.color, kBlack);
        QCOMPARE(canvas.pen.width, 1);
        QVERIFY(canvas.pen.style == PenStyle::Solid);
        QCOMPARE(canvas.brush.color, kBlack);

        // Without length, too; the solid pen left by the first call now
        // outlines the plate, whose 5-pixel outline leaves no inside.
        canvas.brush.color = kGreen;
        canvas.pen.width = 3;
        picture.DrawSpring(60, 10, 60, 10, 30);
        // The 1:1 surface is drawn when it is read, so it is read again.
        image = picture.surface();
        QCOMPARE(CountOf(image->copy(38, 3, 44, 9), kBlackPixel), 44 * 9);
        const QRect outline = OnDevice(picture, QRect(38, 3, 44, 9));
        QCOMPARE(CountOf(ShownSurface(canvas).copy(outline), kBlackPixel),
                 outline.width() * outline.height());
        QCOMPARE(canvas.pen.color, kBlack);
        QCOMPARE(canvas.pen.width, 1);
        QCOMPARE(canvas.brush.color, kBlack);
    }

    // RedrawSpring sets the white brush itself and covers every pixel.
    void redrawReplacesWhateverWasDrawn() {
        SpringPicture picture;
        GdiCanvas& canvas = picture.canvas();
        canvas.brush.color = kGreen;
        canvas.FillRect(canvas.clipRect());
        canvas.pen.color = kRed;
        canvas.pen.width = 9;
        picture.RedrawSpring(15);
        COMPARE_PICTURES(*picture.surface(), Redrawn(15));
    }

    // On a screen that scales its pixels the picture is drawn in the
    // screen's pixels by the same rules, coordinates and pen widths scaled:
    // not the 1:1 picture magnified, and every line one width along.
    void scaledScreenShowsThePictureInItsOwnPixels_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("width");
        QTest::newRow("150 %") << 1.5 << 2;
        QTest::newRow("200 %") << 2.0 << 2;
    }

    void scaledScreenShowsThePictureInItsOwnPixels() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        SpringPicture picture;
        const QSize size(std::lround(kWidth * ratio), std::lround(kHeight * ratio));
        const auto shown = [&] {
            QImage image(size, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            picture.render(&image);
            image.setDevicePixelRatio(1);
            return image;
        };
        picture.RedrawSpring(15);
        shown(); // the first picture at this scale starts the screen's surface
        picture.RedrawSpring(15);
        const QImage spring = shown();

        // Not blocks of the 1:1 picture: at 200 %, many 2 × 2 blocks hold
        // two colours.
        QVERIFY(spring != picture.surface()->scaled(size));
        if (ratio == 2) {
            const int mixed = MixedTwoByTwoBlocks(spring);
            QVERIFY2(mixed > 100, qPrintable(QString::number(mixed)));
        }

        // A long straight lead-in, 3 segments to y = 300: `width` pixels on
        // each of its rows, the same columns all down.
        GdiCanvas& canvas = picture.canvas();
        canvas.brush.color = 0xFFFFFF;
        canvas.FillRect(canvas.clipRect());
        picture.DrawSpring(60, 10, 60, 300, 3);
        const QImage leadIn = shown();
        const int firstRow = static_cast<int>(std::ceil(15 * ratio));
        const int lastRow = static_cast<int>(100 * ratio);
        const QList<int> columns = ColumnsOf(leadIn, firstRow, kBlackPixel);
        QCOMPARE(columns.size(), width);
        for (int y = firstRow; y <= lastRow; ++y)
            QCOMPARE(ColumnsOf(leadIn, y, kBlackPixel), columns);
    }
};

QTEST_MAIN(SpringPictureTest)
#include "spring_picture_test.moc"
