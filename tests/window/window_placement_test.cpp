// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen: where the stated place and size fit the
// available area, exactly there; where they do not, moved up and left into
// it, and shrunk to it where still too large. Run on a screen of 1920 × 1080
// and again on one of 1280 × 720.
#include "tchart.h"
#include "tform1.h"
#include "window_placement.h"

#include <QResizeEvent>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace {

// The sizes of the resize events a widget gets, in order.
struct ResizeRecorder : QObject {
    QList<QSize> seen;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            seen.append(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void fittedFrame_data();
    void fittedFrame();
    void windowStandsWhereTheScreenLetsIt();
    void maximisedWindowKeepsItsGeometry();
};

void WindowPlacementTest::fittedFrame_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect stated(241, 69, 1115, 731);
    QTest::newRow("fits: as stated") << QRect(0, 0, 1920, 1040) << stated;
    QTest::newRow("fits exactly") << QRect(241, 69, 1115, 731) << stated;
    QTest::newRow("laptop: moved up") << QRect(0, 0, 1366, 738) << QRect(241, 7, 1115, 731);
    QTest::newRow("narrow: moved left") << QRect(0, 0, 1280, 1024) << QRect(165, 69, 1115, 731);
    QTest::newRow("task bar on the left: moved right")
        << QRect(300, 0, 1620, 1080) << QRect(300, 69, 1115, 731);
    QTest::newRow("150 % of 1920 × 1080: shrunk")
        << QRect(0, 0, 1280, 690) << QRect(165, 0, 1115, 690);
    QTest::newRow("tiny screen: shrunk to it") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("second screen on the left")
        << QRect(-1366, 0, 1366, 768) << QRect(-1115, 37, 1115, 731);
}

void WindowPlacementTest::fittedFrame() {
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(FittedFrame(QRect(241, 69, 1115, 731), available), fitted);
}

void WindowPlacementTest::windowStandsWhereTheScreenLetsIt() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3×%4 on an area of %5×%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(available.width())
                            .arg(available.height())));
    const QMargins margins = form.windowHandle()->frameMargins();
    const QRect stated(QPoint(241, 69), QSize(1099, 692).grownBy(margins));
    if (available.contains(stated)) {
        QCOMPARE(frame.topLeft(), QPoint(241, 69));
        QCOMPARE(form.size(), QSize(1099, 692));
    } else {
        QCOMPARE(frame, FittedFrame(stated, available));
        QVERIFY(frame.topLeft() != QPoint(241, 69));
    }
    // The controls follow the window's size as on any resize.
    QCOMPARE(form.Chart1->height(), form.height() - 2);
}

// A window the system starts maximised is left as the system makes it: once
// maximised, it is never resized again, whatever moves come after.
void WindowPlacementTest::maximisedWindowKeepsItsGeometry() {
    TForm1 form;
    ResizeRecorder sizes;
    form.installEventFilter(&sizes);
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    QVERIFY(form.isMaximized());
    QCOMPARE(form.frameGeometry(), form.screen()->availableGeometry());
    const auto maximised = std::find(sizes.seen.begin(), sizes.seen.end(), form.size());
    QVERIFY(maximised != sizes.seen.end());
    for (auto size = maximised; size != sizes.seen.end(); ++size)
        QVERIFY2(
            *size == form.size(),
            qPrintable(
                QStringLiteral("resized to %1 × %2 after").arg(size->width()).arg(size->height())));
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
