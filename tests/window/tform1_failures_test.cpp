// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every failure of a run as the user meets it: the message box's words and
// caption, and what the window shows and allows afterwards.
#include "failure_display.h"
#include "run_driver.h"
#include "spring_picture.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// What Image1 holds once a run has failed: None means surface() is null, White a surface whose
// pixels are all white, Spring a surface with at least one pixel of another colour. Spring does
// not check what was drawn.
enum class Picture { None, White, Spring };

// Stops at the first other pixel. The comparison includes alpha, as qRgb gives 255 there, and an
// image without pixels counts as white.
bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

// QFETCH and addColumn carry their values through Qt's meta-type system, so both enums are
// declared to it, outside any namespace as the macro requires.
Q_DECLARE_METATYPE(Picture)
Q_DECLARE_METATYPE(RunState)

class TForm1FailuresTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first, then runs the slot of the same name without _data once per row,
    // each time with a new form.
    void failureIsShownAndLeavesTheStatedWindow_data();
    void failureIsShownAndLeavesTheStatedWindow();
};

void TForm1FailuresTest::failureIsShownAndLeavesTheStatedWindow_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("scrollPastFifty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<RunState>("state");
    QTest::addColumn<int>("points"); // on the failed run's line; −1: no line made
    QTest::addColumn<Picture>("picture");
    const QStringList defaults{"1", "1", "0.1", "15", "1", "1"};
    // Changes one entry of a copy of the defaults; the index follows Edit1 to Edit6, so with(3,
    // "1e400") fills Edit4.
    const auto with = [&](int field, const QString& text) {
        QStringList inputs = defaults;
        inputs[field] = text;
        return inputs;
    };
    QTest::newRow("axis refuses the range")
        << defaults << true << "Axis Maximum Value must be >= Minimum." << RunState::Idle << -1
        << Picture::Spring;
    QTest::newRow("text is no number")
        << with(0, " abc ") << false << "' abc ' is not a valid floating point value."
        << RunState::Halted << 0 << Picture::None;
    QTest::newRow("input beyond binary64")
        << with(3, "1e400") << false << "Floating point overflow." << RunState::Halted << 0
        << Picture::None;
    QTest::newRow("zero mass") << with(0, "0") << false << "Floating point division by zero."
                               << RunState::Halted << 0 << Picture::None;
    // Differs from the row above only in the fourth input: IEEE 754 treats 0/0 as invalid, but a
    // nonzero number over 0 as division by zero.
    QTest::newRow("zero mass, zero force")
        << QStringList{"0", "1", "0.1", "0", "1", "1"} << false
        << "Invalid floating point operation." << RunState::Halted << 0 << Picture::None;
    // The text itself still converts to a double; it is the arithmetic that overflows, as 15 /
    // 1e-308 is 1.5e309 and the largest double is about 1.8e308.
    QTest::newRow("model overflow") << with(0, "1e-308") << false << "Floating point overflow."
                                    << RunState::Halted << 0 << Picture::None;
    QTest::newRow("spring beyond the integer range")
        << QStringList{"1", "1700", "0", "15", "1", "1"} << false
        << "Invalid floating point operation." << RunState::Halted << 77 << Picture::White;
}

void TForm1FailuresTest::failureIsShownAndLeavesTheStatedWindow() {
    QFETCH(QStringList, inputs);
    QFETCH(bool, scrollPastFifty);
    QFETCH(QString, message);
    QFETCH(RunState, state);
    QFETCH(int, points);
    QFETCH(Picture, picture);

    TForm1 form;
    // The click on Start returns only when its run ends, so a row whose Start wrongly succeeds
    // would hang here without this.
    const RunWatchdog watchdog(form);
    QStringList shown;
    QString caption;
    form.SetFailureDisplay([&](const QString& boxCaption, const QString& text) {
        caption = boxCaption;
        shown << text;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    int linesBefore = 0;
    if (scrollPastFifty) {
        // Must be armed before the click, which does not return until this run has been stopped at
        // three points.
        DuringNextRun(form, 3);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        const QRect area = form.Chart1->PlottingArea();
        const QPoint from(area.right() - 5, area.center().y());
        // The drag is 54 pixels longer than the area is wide. If 500 pixels span 0 to 50, 554
        // pixels shift the minimum to 55.4, above the maximum of 50 that a Start sets.
        const QPoint to(area.left() - 60, area.center().y());
        QTest::mousePress(form.Chart1, Qt::RightButton, {}, from);
        QTest::mouseMove(form.Chart1, to);
        QTest::mouseRelease(form.Chart1, Qt::RightButton, {}, to);
        linesBefore = form.LineCount();
    }
    QLineEdit* fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6};
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(inputs[i]);
    // Read after the preparatory run, so that only the Starts below count against it.
    const int runIndexBefore = form.runControl().runIndex();

    QTest::mouseClick(form.Button1, Qt::LeftButton);

    // Comparing the whole list also catches a second message for the same failure.
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(caption, QString::fromStdString(
                          ApplicationTitle(QCoreApplication::applicationFilePath().toStdString())));
    QCOMPARE(form.runControl().state(), state);
    const bool halted = state == RunState::Halted;
    QCOMPARE(form.Button1->isEnabled(), !halted);
    QCOMPARE(form.Button3->isEnabled(), !halted);
    QVERIFY(form.Button2->isEnabled());
    // A negative count means the Start failed before making a line or advancing the run index;
    // with 0 the line exists but is empty, and the index has moved on.
    if (points < 0) {
        QCOMPARE(form.LineCount(), linesBefore);
        QCOMPARE(form.runControl().runIndex(), runIndexBefore);
    } else {
        QCOMPARE(form.LineCount(), linesBefore + 1);
        QCOMPARE(form.runControl().runIndex(), runIndexBefore + 1);
        QCOMPARE(form.Chart1->SeriesList().back()->points().size(), std::size_t(points));
    }
    const QImage* surface = form.Image1->surface();
    switch (picture) {
    case Picture::None:
        QCOMPARE(surface, nullptr);
        break;
    case Picture::White:
        QVERIFY(surface && AllWhite(*surface));
        break;
    case Picture::Spring:
        QVERIFY(surface && !AllWhite(*surface));
        break;
    }

    // The window goes on: events are handled, Stop gives the buttons back,
    // and a good Start runs as the next run.
    bool timerFired = false;
    QTimer::singleShot(0, &form, [&] { timerFired = true; });
    QCoreApplication::processEvents();
    QVERIFY2(timerFired, "an event pass did not handle a timer posted before it");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QVERIFY(form.Button1->isEnabled() && form.Button3->isEnabled());
    if (scrollPastFifty)
        return; // every Start fails until the axis is brought back
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(QStringList{"1", "1", "0.1", "15", "1", "1"}[i]);
    DuringNextRun(form, 2);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(shown.size(), 1);
    // The failed Start took one index and this one the next, so failed runs are numbered too.
    QCOMPARE(form.runControl().runIndex(), runIndexBefore + 2);
    QCOMPARE(form.Chart1->SeriesList().back()->points().size(), std::size_t{2});
}

QTEST_MAIN(TForm1FailuresTest)
#include "tform1_failures_test.moc"
