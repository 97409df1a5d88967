// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart repainted on the window's surface over what its last repaint
// left there, clearing only the ink it noted in the margins and in the
// plotting area, shows what a chart painted afresh shows: after every kind
// of change a run brings, at the scale the screen gives (the suite runs it
// at 100 %, 150 % and 200 %), wherever the chart stands. Parts of it run
// again on a platform whose surfaces do what the offscreen platform's do
// not (test_surfaces_platform.h).
#include "chart_on_its_own.h"
#include "image_difference.h"
#include "test_surfaces_platform.h"
#include "tfast_line_series.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPalette>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A window holding a chart at a place that is no whole number of device
// pixels at 150 %, with one line.
struct ChartInAWindow {
    QWidget window;
    TChart* chart = new TChart(&window);
    TFastLineSeries* line = new TFastLineSeries(&window);
    // A translucent window asks for a surface with an alpha channel.
    explicit ChartInAWindow(bool translucent = false) : translucent(translucent) {
        window.setAttribute(Qt::WA_TranslucentBackground, translucent);
        window.setFont(WindowFont());
        window.resize(420, 330);
        chart->setGeometry(7, 3, 400, 320);
        line->SetSeriesColor(0x0000FF);
        line->SetParentChart(chart);
        window.show();
    }
    // The device pixels that lie wholly within the chart on the surface.
    QRect ChartOnSurface() const {
        const double ratio = window.devicePixelRatioF();
        const QRect logical = chart->geometry();
        return QRect(QPoint(static_cast<int>(std::ceil(logical.left() * ratio)),
                            static_cast<int>(std::ceil(logical.top() * ratio))),
                     QPoint(static_cast<int>(std::floor((logical.right() + 1) * ratio)) - 1,
                            static_cast<int>(std::floor((logical.bottom() + 1) * ratio)) - 1));
    }
    // Whether the window's surface has an alpha channel, asked for or given.
    bool Translucent() const { return translucent || window.windowHandle()->format().hasAlpha(); }
    // The window's surface after the chart is repainted whole, against the
    // window painted afresh; empty when they agree. A translucent window's
    // surface is first cleared to transparent where the chart lies, as the
    // platforms that give it an alpha channel do before a repaint (the
    // offscreen one keeps its pixels).
    QString Difference() {
        if (Translucent()) {
            auto* surface = static_cast<QImage*>(window.backingStore()->paintDevice());
            const QRect cleared = ChartOnSurface() & surface->rect();
            // Its own pixels: bits() could detach them from the store's.
            for (int y = cleared.top(); y <= cleared.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(const_cast<uchar*>(surface->constScanLine(y))) +
                                cleared.left(),
                            cleared.width(), qRgba(0, 0, 0, 0));
        }
        chart->repaint();
        return ShownDifference();
    }
    // The same after the repaints that are pending, whatever part of the
    // chart they cover.
    QString PendingDifference() {
        QCoreApplication::processEvents();
        return ShownDifference();
    }
    // The surface as it stands against the window painted afresh.
    // A translucent window's own pixels, around the chart, are left out.
    QString ShownDifference() {
        // The surface's pixels, in the device's pixels as painted.
        const QImage shown = *static_cast<QImage*>(window.backingStore()->paintDevice());
        const QImage fresh = window.grab().toImage().convertToFormat(shown.format());
        return Translucent() ? FirstDifference(shown, fresh, ChartOnSurface())
                             : FirstDifference(shown, fresh);
    }
    bool translucent;
};

// A course that moves the automatic axes at every point and goes where a
// line can: many points to a column, far out of the area and back.
void AddCourse(TFastLineSeries& line, double from, int points) {
    for (int i = 0; i < points; ++i) {
        const double t = from + 0.37 * i;
        line.AddXY(t, i % 41 == 40 ? 1e30 : 20 * std::exp(-t / 30) * std::cos(1.7 * t));
    }
}

} // namespace

// A difference between the surface and the window painted afresh fails
// with where it lies.
#define COMPARE_SHOWN(difference)                                                                  \
    do {                                                                                           \
        const QString difference_ = (difference);                                                  \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                  \
    } while (false)

class ChartBackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramLook(); }

    void repaintsOverItsLastPictureAsAfresh() {
        ChartInAWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const auto check = [&](const char* what) {
            const QString difference = shown.Difference();
            return difference.isEmpty() ? QString()
                                        : QStringLiteral("%1: %2").arg(what, difference);
        };
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"a lone point", [&] { shown.line->AddXY(0.1, 2); }},
            {"a few points", [&] { AddCourse(*shown.line, 0.2, 5); }},
            {"many points", [&] { AddCourse(*shown.line, 2.1, 200); }},
            {"a point far out", [&] { shown.line->AddXY(80, -1e30); }},
            {"the way back", [&] { AddCourse(*shown.line, 80.5, 30); }},
            {"a second line",
             [&] {
                 auto* second = new TFastLineSeries(&shown.window);
                 second->SetSeriesColor(0x00FF00);
                 second->SetParentChart(shown.chart);
                 AddCourse(*second, 50, 60);
             }},
            {"the first line gone", [&] { shown.line->SetParentChart(nullptr); }},
            {"fixed axes", [&] { SetRunAxes(*shown.chart); }},
            {"another background",
             [&] {
                 QPalette palette = shown.chart->palette();
                 palette.setColor(QPalette::Window, QColor(0xE0, 0xF0, 0xD0));
                 shown.chart->setPalette(palette);
             }},
            {"no line", [&] { shown.chart->SeriesList().back()->SetParentChart(nullptr); }},
            {"a line again", [&] {
                 shown.line->SetParentChart(shown.chart);
                 AddCourse(*shown.line, 120, 10);
             }}};
        for (const auto& [what, change] : changes) {
            change();
            const QString failure = check(what);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // Once more without a change: a repaint that builds on the last
            // picture, its ink cleared and drawn again in its place.
            const QString again = check(what);
            QVERIFY2(shown.chart->RepaintKeptSurface(), what);
            QVERIFY2(again.isEmpty(), qPrintable(again));
        }
    }

    // A zoom rectangle is drawn across the chart, outside what is noted: the
    // repaint after it takes the whole chart away.
    void aZoomRectangleIsTakenAway() {
        ChartInAWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        AddCourse(*shown.line, 0, 100);
        const QPoint start = shown.chart->PlottingArea().center();
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"before", [] {}},
            {"the rectangle drawn",
             [&] {
                 QTest::mousePress(shown.chart, Qt::LeftButton, {}, start);
                 QTest::mouseMove(shown.chart, start + QPoint(60, 40));
             }},
            {"the rectangle gone", [&] {
                 QTest::mouseRelease(shown.chart, Qt::LeftButton, {}, start + QPoint(-30, -30));
             }}};
        for (const auto& [what, step] : steps) {
            step();
            const QString difference = shown.Difference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(what, difference)));
        }
    }

    // A translucent window's surface is cleared before each repaint: the
    // chart paints its background whole every time, never building on what
    // its last repaint left. So too in a window that got an alpha channel
    // without asking, which only a platform that gives one shows: the runs
    // on the test's own platform with its alpha option.
    void aTranslucentWindowIsRepaintedWhole_data() {
        QTest::addColumn<bool>("asks");
        QTest::newRow("asked for an alpha channel") << true;
        if (TestSurfacesGiveAlpha())
            QTest::newRow("given one unasked") << false;
    }
    void aTranslucentWindowIsRepaintedWhole() {
        QFETCH(bool, asks);
        ChartInAWindow shown(asks);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QCOMPARE(shown.window.windowHandle()->requestedFormat().hasAlpha(), asks);
        QVERIFY(shown.Translucent());
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"a few points", [&] { AddCourse(*shown.line, 0.2, 5); }},
            {"no change", [] {}},
            {"many points", [&] { AddCourse(*shown.line, 2.1, 200); }},
            {"no change again", [] {}}};
        for (const auto& [what, change] : changes) {
            change();
            const QString difference = shown.Difference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(what, difference)));
            QVERIFY2(!shown.chart->RepaintKeptSurface(), what);
        }
    }

    // A window resized has a surface of another size: the chart's next
    // repaint fills it whole, though the surface may lie in the same memory
    // with as many bytes to a line, and the one after builds on that.
    void aResizedWindowIsRepaintedWhole_data() {
        QTest::addColumn<QSize>("by");
        QTest::newRow("taller") << QSize(0, 9);
        QTest::newRow("shorter") << QSize(0, -5);
        QTest::newRow("wider") << QSize(13, 0);
        QTest::newRow("narrower") << QSize(-10, 0);
        QTest::newRow("larger") << QSize(30, 20);
    }
    void aResizedWindowIsRepaintedWhole() {
        QFETCH(QSize, by);
        ChartInAWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        SetRunAxes(*shown.chart);
        AddCourse(*shown.line, 0.1, 80);
        COMPARE_SHOWN(shown.Difference());
        COMPARE_SHOWN(shown.Difference());
        QVERIFY(shown.chart->RepaintKeptSurface());
        shown.window.resize(shown.window.size() + by);
        const QString resized = shown.PendingDifference();
        QCOMPARE(shown.window.backingStore()->size(), shown.window.size());
        QVERIFY2(resized.isEmpty(), qPrintable("after the resize: " + resized));
        QVERIFY2(!shown.chart->RepaintKeptSurface(),
                 "the repaint after the resize built on the last");
        COMPARE_SHOWN(shown.Difference());
        QVERIFY2(shown.chart->RepaintKeptSurface(), "the repaint after that filled the chart");
    }

    // A point added on fixed axes repaints only what it changes: the
    // surface then shows what a repaint of the whole chart shows, the
    // segment's pen below its lowest point included.
    void aGrownLineShowsAsRepaintedWhole() {
        ChartInAWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        SetRunAxes(*shown.chart);
        COMPARE_SHOWN(shown.Difference());
        for (int i = 0; i < 300; ++i) {
            const double t = 0.1 + 0.163 * i;
            const double x = 15 * std::cos(0.21 * i) * std::exp(-i / 400.0);
            shown.line->AddXY(t, x);
            const QString difference = shown.PendingDifference();
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after point %1 (%2, %3): %4")
                                                          .arg(i)
                                                          .arg(t)
                                                          .arg(x)
                                                          .arg(difference)));
        }
    }

    // A point added while a zoom or a scroll is dragged leaves no line of
    // the zoom rectangle where it was: the surface shows what a repaint of
    // the whole chart shows after every move.
    void aPointAddedDuringADragRepaintsTheChart_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("zoom") << Qt::LeftButton;
        QTest::newRow("scroll") << Qt::RightButton;
    }
    void aPointAddedDuringADragRepaintsTheChart() {
        QFETCH(Qt::MouseButton, button);
        ChartInAWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        SetRunAxes(*shown.chart);
        AddCourse(*shown.line, 0.1, 40);
        COMPARE_SHOWN(shown.Difference());
        const QPoint start = shown.chart->PlottingArea().center();
        QTest::mousePress(shown.chart, button, {}, start);
        for (int i = 0; i < 30; ++i) {
            QTest::mouseMove(shown.chart, start + QPoint(3 * i, 2 * i));
            QCoreApplication::processEvents();
            AddCourse(*shown.line, 15 + 0.5 * i, 1);
            const QString difference = shown.PendingDifference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("move %1: %2").arg(i).arg(difference)));
        }
        QTest::mouseRelease(shown.chart, button, {}, start + QPoint(90, 60));
    }

    // New axis labels over the last repaint's: where the old ones stood,
    // their glyphs' smoothed edges included, the margins show the
    // background again.
    void newLabelsLeaveNothingOfTheOld() {
        ChartInAWindow shown;
        // Slanted and unhinted, its glyphs' smoothed edges reach a pixel
        // beyond the box they are measured to at 150 % and 200 %.
        QFont font = WindowFont();
        font.setItalic(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPointSize(9);
        shown.chart->setFont(font);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const QRect area = shown.chart->PlottingArea();
        // A drag pressed and released in one event pass draws no rectangle.
        const auto drag = [&](QPoint from, QPoint to) {
            QTest::mousePress(shown.chart, Qt::LeftButton, {}, from);
            QTest::mouseRelease(shown.chart, Qt::LeftButton, {}, to);
        };
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"a course on automatic axes", [&] { AddCourse(*shown.line, 0.1, 60); }},
            {"a run's axes", [&] { SetRunAxes(*shown.chart); }},
            {"a zoom",
             [&] { drag(area.topLeft() + QPoint(37, 23), area.center() + QPoint(41, 29)); }},
            {"a zoom within it",
             [&] { drag(area.topLeft() + QPoint(11, 17), area.center() + QPoint(-13, 7)); }},
            {"the zoom given back", [&] { drag(area.center(), area.topLeft() + QPoint(40, 40)); }},
            {"a zoom again",
             [&] { drag(area.topLeft() + QPoint(5, 61), area.bottomRight() - QPoint(53, 3)); }},
            {"a new Start", [&] { SetRunAxes(*shown.chart); }}};
        for (const auto& [what, change] : changes) {
            change();
            const QString difference = shown.Difference();
            QVERIFY2(shown.chart->RepaintKeptSurface(), what);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(what, difference)));
        }
    }
};

QTEST_MAIN(ChartBackgroundTest)
#include "chart_background_test.moc"
