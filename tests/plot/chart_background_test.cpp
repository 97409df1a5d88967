// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart repainted on the window's surface over what its last repaint
// left there, clearing only the ink it noted in the margins and in the
// plotting area, shows what a chart painted afresh shows: after every kind
// of change a run brings, at the scale the screen gives (the suite runs it
// at 100 %, 150 % and 200 %), wherever the chart stands.
#include "chart_on_its_own.h"
#include "image_difference.h"
#include "tfast_line_series.h"

#include <QBackingStore>
#include <QPalette>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// A window holding a chart at a place that is no whole number of device
// pixels at 150 %, with one line.
struct ChartInAWindow {
    QWidget window;
    TChart* chart = new TChart(&window);
    TFastLineSeries* line = new TFastLineSeries(&window);
    ChartInAWindow() {
        window.setFont(WindowFont());
        window.resize(420, 330);
        chart->setGeometry(7, 3, 400, 320);
        line->SetSeriesColor(0x0000FF);
        line->SetParentChart(chart);
        window.show();
    }
    // The window's surface after the pending repaints, against the window
    // painted afresh; empty when they agree.
    QString Difference() {
        chart->repaint();
        // The surface's pixels, in the device's pixels as painted.
        const QImage shown = *static_cast<QImage*>(window.backingStore()->paintDevice());
        const QImage fresh = window.grab().toImage().convertToFormat(shown.format());
        return FirstDifference(shown, fresh);
    }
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
};

QTEST_MAIN(ChartBackgroundTest)
#include "chart_background_test.moc"
