// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at start compared pixel for pixel with a committed picture, so
// that any change of its look, and any dependence on the machine, shows.
// The picture is made offscreen, at a device pixel ratio of 1, with the
// program's own style and faces; ZUVAR_RENEW_REFERENCE=1 renews it.
#include "image_difference.h"
#include "program_look.h"
#include "tform1.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

const QString kReferenceFile =
    QStringLiteral(ZUVAR_REFERENCE_DIR "/window-qt" QT_VERSION_STR ".png");

// The pixels that differ in red over a pale copy of the expected picture.
QImage DifferenceImage(const QImage& actual, const QImage& expected) {
    QImage difference = expected.convertToFormat(QImage::Format_RGB32);
    QPainter(&difference).fillRect(difference.rect(), QColor(255, 255, 255, 200));
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                difference.setPixel(x, y, qRgb(255, 0, 0));
    return difference;
}

} // namespace

class WindowReferenceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseProgramLook();
        // A steady text cursor, so that the picture does not depend on the
        // moment it is taken.
        QApplication::setCursorFlashTime(0);
    }

    void windowAtStartLooksAsItsReference() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatio(), 1.0);
        const QImage actual = form.grab().toImage().convertToFormat(QImage::Format_RGB32);

        if (qEnvironmentVariableIntValue("ZUVAR_RENEW_REFERENCE") == 1) {
            QVERIFY(actual.save(kReferenceFile));
            QSKIP(qPrintable(QStringLiteral("reference renewed: ") + kReferenceFile));
        }
        const QStringList made = QDir(QStringLiteral(ZUVAR_REFERENCE_DIR))
                                     .entryList({QStringLiteral("window-qt*.png")});
        if (!QFile::exists(kReferenceFile))
            QSKIP(qPrintable(QStringLiteral("the reference was made with another Qt (%1), this is "
                                            "Qt %2")
                                 .arg(made.join(QStringLiteral(", ")), QStringLiteral(QT_VERSION_STR))));
        const QImage expected = QImage(kReferenceFile).convertToFormat(QImage::Format_RGB32);
        const QString difference = FirstDifference(actual, expected);
        if (!difference.isEmpty()) {
            const QString actualFile = QDir::current().absoluteFilePath(QStringLiteral("window-actual.png"));
            const QString differenceFile =
                QDir::current().absoluteFilePath(QStringLiteral("window-difference.png"));
            actual.save(actualFile);
            DifferenceImage(actual, expected).save(differenceFile);
            QFAIL(qPrintable(difference + QStringLiteral("; see ") + actualFile +
                             QStringLiteral(" and ") + differenceFile));
        }
    }
};

QTEST_MAIN(WindowReferenceTest)
#include "window_reference_test.moc"
