// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A restless user with the mouse and the window, in the real window on the
// offscreen platform: presses, drags and releases of both buttons inside and
// outside the plotting area, wheel turns, resizes to any size down to 0×0,
// minimising and restoring, and Start, Stop and Clear at random moments,
// during runs and between them. Fails if an axis is ever left inverted, or
// if at the end a restoring drag and a Start do not give the axes of a new
// run. Prints the slowest single event the window handled.
//
//   restless_session [gestures] [seed]
#include "offscreen_screen.h"
#include "tchart.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Times every event that is handled without a nested event pass inside it:
// a Start's run is a loop of passes, not one slow event.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    double slowestMs = 0;
    int slowestType = 0;

    bool notify(QObject* receiver, QEvent* event) override {
        const long before = ++notified_;
        QElapsedTimer clock;
        clock.start();
        const int type = event->type(); // the event may be gone afterwards
        const bool handled = QApplication::notify(receiver, event);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (notified_ == before && ms > slowestMs) {
            slowestMs = ms;
            slowestType = type;
        }
        return handled;
    }

private:
    long notified_ = 0;
};

bool Inverted(const ChartAxis& axis) {
    return !(axis.Minimum() <= axis.Maximum());
}

} // namespace

int main(int argc, char* argv[]) {
    UseOffscreenTestScreen();
    TimedApplication application(argc, argv);
    const long gestures = argc > 1 ? std::atol(argv[1]) : 10000;
    std::mt19937 random(argc > 2 ? std::atoi(argv[2]) : 1);
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    TForm1 form;
    long failures = 0;
    form.SetFailureDisplay([&](const QString&, const QString&) { ++failures; });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    TChart* chart = form.Chart1;

    // Somewhere in the plotting area, around it, or far outside the chart.
    const auto somewhere = [&] {
        const QRect area = chart->PlottingArea();
        if (chance(0.7) && area.width() > 0 && area.height() > 0)
            return QPoint(between(area.left(), area.right()), between(area.top(), area.bottom()));
        return QPoint(between(-200, chart->width() + 200), between(-200, chart->height() + 200));
    };
    const auto anyButton = [&] { return chance(0.5) ? Qt::LeftButton : Qt::RightButton; };

    long done = 0;
    long inverted = 0;
    const auto gesture = [&] {
        ++done;
        switch (between(0, 9)) {
        case 0: // a drag, released or not, perhaps with the other button
        case 1: {
            const Qt::MouseButton button = anyButton();
            QTest::mousePress(chart, button, {}, somewhere());
            for (int moves = between(0, 3); moves > 0; --moves)
                QTest::mouseMove(chart, somewhere());
            if (chance(0.85))
                QTest::mouseRelease(chart, chance(0.9) ? button : anyButton(), {}, somewhere());
            break;
        }
        case 2: {
            const QPoint at = somewhere();
            QWheelEvent wheel(at, chart->mapToGlobal(at), {}, QPoint(0, between(-720, 720)),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(chart, &wheel);
            break;
        }
        case 3: {
            const int size = between(0, 3);
            form.resize(size == 0   ? QSize(0, 0)
                        : size == 1 ? QSize(1, 1)
                                    : QSize(between(0, 1600), between(0, 1000)));
            break;
        }
        case 4:
            if (form.isMinimized())
                form.showNormal();
            else
                form.showMinimized();
            break;
        case 5: // Start, in an event pass of its own as a click would be
        case 6:
            QTimer::singleShot(0, &form,
                               [&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
            break;
        case 7:
        case 8:
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            break;
        default:
            QTest::mouseClick(form.Button3, Qt::LeftButton);
            break;
        }
        inverted += Inverted(chart->BottomAxis()) || Inverted(chart->LeftAxis());
    };

    // The gestures come between the passes of whatever run is going, and
    // between runs. Once they are done, every run still going is stopped,
    // also those that Starts still waiting begin.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, &form, [&] {
        if (done < gestures) {
            gesture();
            return;
        }
        form.showNormal();
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
    driver.start(0);
    // Each event pass makes at most one gesture; the session is over once
    // no run has gone on for many passes in a row, so that the Starts still
    // waiting have begun and been stopped too.
    const long passLimit = 1000 * (gestures + 1);
    constexpr int kQuietPasses = 100;
    long passes = 0;
    for (int quiet = 0; done < gestures || quiet < kQuietPasses; ++passes) {
        if (passes == passLimit) {
            std::printf("FAIL: after %ld event passes, %ld of %ld gestures made, a run %s\n",
                        passes, done, gestures,
                        form.runControl().loopActive() ? "going" : "not going");
            return 1;
        }
        QCoreApplication::processEvents();
        quiet = done < gestures || form.runControl().loopActive() ? 0 : quiet + 1;
    }
    driver.stop();
    form.resize(1099, 692);
    QCoreApplication::processEvents();

    // A drag towards the upper left gives back the axes, and a Start sets
    // those of a new run; first the buttons that the session left held are
    // let go, outside the chart.
    const QRect area = chart->PlottingArea();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        if (QGuiApplication::mouseButtons() & button)
            QTest::mouseRelease(chart, button, {}, QPoint(-10, -10));
    QTest::mousePress(chart, Qt::LeftButton, {}, area.center() + QPoint(40, 40));
    QTest::mouseMove(chart, area.center());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, area.center());
    const long failuresBefore = failures;
    double timeMinimum = NAN;
    QTimer::singleShot(0, &form, [&] {
        timeMinimum = chart->BottomAxis().Minimum();
        form.Button2Click();
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    const ChartAxis& time = chart->BottomAxis();
    const ChartAxis& x = chart->LeftAxis();
    std::printf("gestures: %ld, failures shown: %ld, lines at the end: %d\n", done, failures,
                form.LineCount());
    std::printf("slowest single event: %.1f ms (event type %d)\n", application.slowestMs,
                application.slowestType);
    bool ok = true;
    if (inverted > 0) {
        std::printf("FAIL: an axis was left inverted after %ld gestures\n", inverted);
        ok = false;
    }
    if (failures != failuresBefore || !(timeMinimum == 0 || timeMinimum == 0.05) ||
        time.Maximum() != 50 || x.Minimum() != -16 || x.Maximum() != 16) {
        std::printf("FAIL: after a restoring drag a Start gave t %g..%g, x %g..%g (%ld failures)\n",
                    timeMinimum, time.Maximum(), x.Minimum(), x.Maximum(),
                    failures - failuresBefore);
        ok = false;
    }
    return ok ? 0 : 1;
}
