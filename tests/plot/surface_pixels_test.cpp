// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Setting an image's pixels directly stands in for the painter's fill only
// where the two give the same picture.
#include "surface_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include <functional>

// One test takes painters for which SurfacePixelsFor must give pixels and compares the outcome
// with fillRect; the other takes painters for which it must give nothing. Each row carries a
// function that prepares the painter, so both images get the same state.
class SurfacePixelsTest : public QObject {
    Q_OBJECT
private slots:
    void setsThePixelsThePainterWouldFill_data();
    void setsThePixelsThePainterWouldFill();
    void refusesWhereThePainterWouldFillOtherwise_data();
    void refusesWhereThePainterWouldFillOtherwise();
};

namespace {

using Setup = std::function<void(QPainter&)>;

// Columns 3 to 11 and rows 5 to 8, well inside the 40 by 30 image, so a row fails or passes for
// its own reason and not for touching the border.
const QRect kFilled(3, 5, 9, 4);
const QColor kInk(20, 90, 200);

// A new QImage has undefined pixels; filling it makes two images comparable outside the filled
// rectangle as well.
QImage Blank(QImage::Format format = QImage::Format_RGB32) {
    QImage image(40, 30, format);
    image.fill(Qt::white);
    return image;
}

} // namespace

void SurfacePixelsTest::setsThePixelsThePainterWouldFill_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("format");
    QTest::newRow("plain") << Setup([](QPainter&) {}) << kFilled << int(QImage::Format_RGB32);
    QTest::newRow("premultiplied")
        << Setup([](QPainter&) {}) << kFilled << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("one column") << Setup([](QPainter&) {}) << QRect(7, 2, 1, 20)
                                << int(QImage::Format_RGB32);
    QTest::newRow("wide") << Setup([](QPainter&) {}) << QRect(1, 1, 30, 3)
                          << int(QImage::Format_ARGB32);
    // The painter's origin moved: the pixels are found where it puts them.
    QTest::newRow("translated") << Setup([](QPainter& p) { p.translate(6, 4); }) << kFilled
                                << int(QImage::Format_RGB32);
    // The clip is one pixel larger on every side, so it cuts nothing off the fill.
    QTest::newRow("within the clip")
        << Setup([](QPainter& p) { p.setClipRect(kFilled.adjusted(-1, -1, 1, 1)); }) << kFilled
        << int(QImage::Format_RGB32);
    QTest::newRow("within a system clip of two rectangles") << Setup([](QPainter& p) {
        // The second rectangle lies apart from the fill, which the first one covers exactly.
        p.paintEngine()->setSystemClip(QRegion(kFilled) + QRegion(30, 20, 5, 5));
    }) << kFilled << int(QImage::Format_RGB32);
}

void SurfacePixelsTest::setsThePixelsThePainterWouldFill() {
    QFETCH(Setup, setup);
    QFETCH(QRect, rect);
    QFETCH(int, format);
    QImage direct = Blank(QImage::Format(format));
    QImage painted = Blank(QImage::Format(format));
    {
        // The block ends the painter before its image is compared.
        QPainter painter(&direct);
        setup(painter);
        const std::optional<SurfacePixels> pixels = SurfacePixelsFor(painter, rect);
        QVERIFY(pixels.has_value());
        // The colour is opaque, so its value is the same with or without premultiplied alpha and
        // fits all the formats listed above.
        pixels->FillRect(rect, kInk.rgba());
    }
    {
        QPainter painter(&painted);
        setup(painter);
        painter.fillRect(rect, kInk);
    }
    QCOMPARE(direct, painted);
    // Two images left blank would also be equal, so this makes sure something was drawn.
    QVERIFY(direct != Blank(QImage::Format(format)));
}

void SurfacePixelsTest::refusesWhereThePainterWouldFillOtherwise_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("format");
    // An int, as the column was declared: QTest insists that the type of each value matches its
    // column.
    const int rgb32 = QImage::Format_RGB32;
    QTest::newRow("16-bit pixels")
        << Setup([](QPainter&) {}) << kFilled << int(QImage::Format_RGB16);
    // Scaled by 1.5, the left edge at 3 lands on 4.5, between two pixels.
    QTest::newRow("scaled") << Setup([](QPainter& p) { p.scale(1.5, 1.5); }) << kFilled << rgb32;
    QTest::newRow("half a pixel off")
        << Setup([](QPainter& p) { p.translate(0.5, 0); }) << kFilled << rgb32;
    QTest::newRow("half opaque") << Setup([](QPainter& p) { p.setOpacity(0.5); }) << kFilled
                                 << rgb32;
    QTest::newRow("another composition")
        << Setup([](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); })
        << kFilled << rgb32;
    // Reaches columns 35 to 43, while the image ends at 39.
    QTest::newRow("beyond the image") << Setup([](QPainter&) {}) << QRect(35, 5, 9, 4) << rgb32;
    // Rows 5 to 8 become 30 to 33, below the last row, 29. The rectangle fits only before the
    // move.
    QTest::newRow("moved beyond the image")
        << Setup([](QPainter& p) { p.translate(0, 25); }) << kFilled << rgb32;
    // Leaves out just the first column, 3.
    QTest::newRow("beyond the painter's clip")
        << Setup([](QPainter& p) { p.setClipRect(kFilled.adjusted(1, 0, 0, 0)); }) << kFilled
        << rgb32;
    // What a repaint of part of a window may touch.
    QTest::newRow("beyond the system's clip") << Setup([](QPainter& p) {
        // Leaves out just the last row, 8.
        p.paintEngine()->setSystemClip(QRegion(kFilled.adjusted(0, 0, 0, -1)));
    }) << kFilled << rgb32;
    QTest::newRow("beyond a system clip of two rectangles") << Setup([](QPainter& p) {
        // The bounding rectangle of this region, columns 3 to 34 and rows 5 to 24, does contain
        // the fill, though row 8 is missing from the region. Looking at the bounds alone would
        // accept it wrongly.
        p.paintEngine()->setSystemClip(QRegion(kFilled.adjusted(0, 0, 0, -1)) +
                                       QRegion(30, 20, 5, 5));
    }) << kFilled << rgb32;
}

void SurfacePixelsTest::refusesWhereThePainterWouldFillOtherwise() {
    QFETCH(Setup, setup);
    QFETCH(QRect, rect);
    QFETCH(int, format);
    QImage image = Blank(QImage::Format(format));
    QPainter painter(&image);
    setup(painter);
    // No pixels are set here; the refusal itself is the result.
    QVERIFY(!SurfacePixelsFor(painter, rect).has_value());
}

QTEST_MAIN(SurfacePixelsTest)
#include "surface_pixels_test.moc"
