// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The spring picture in a window on a screen at 200 % (the test runs on
// one): the very first picture shown is drawn in the screen's own pixels,
// and the plate's 5-pixel outline is 10 of them thick.
#include "image_difference.h"
#include "spring_picture.h"

#include <QTest>

namespace {

const QRgb kRedPixel = qRgb(255, 0, 0);

// The smallest rectangle that holds every pixel of `colour`.
QRect BoundsOf(const QImage& image, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class SpringScaledScreenTest : public QObject {
    Q_OBJECT
private slots:
    void firstPictureIsInTheScreensPixels() {
        SpringPicture picture;
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QCOMPARE(picture.devicePixelRatioF(), 2.0);
        picture.RedrawSpring(15);
        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize size(2 * SpringPicture::kWidth, 2 * SpringPicture::kHeight);
        QCOMPARE(shown.size(), size);
        // Not blocks of the 1:1 picture: many 2 × 2 blocks hold two colours.
        const int mixed = MixedTwoByTwoBlocks(shown);
        QVERIFY2(mixed > 100, qPrintable(QString::number(mixed)));

        // The plate, the rectangle from (40, 5) to (80, 10) outlined with a
        // 5-pixel pen centred on it: at 200 % a pen of 10 reaches 5 beyond
        // the doubled rectangle on the left and the top, and the outline
        // adds 10 to its width and height.
        const QRect plate = BoundsOf(shown, kRedPixel);
        QCOMPARE(plate.topLeft(), QPoint(2 * 40 - 5, 2 * 5 - 5));
        QCOMPARE(plate.width() - 2 * 40, 10);
        QCOMPARE(plate.height() - 2 * 5, 10);
    }
};

QTEST_MAIN(SpringScaledScreenTest)
#include "spring_scaled_screen_test.moc"
