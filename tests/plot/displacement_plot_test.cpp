// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displacement_plot.h"
#include "failure.h"
#include "plot_geometry.h"
#include "run_color.h"
#include "run_control.h"
#include "stall_watchdog.h"
#include "tchart.h"
#include "tcolor_rgb.h"
#include "tfast_line_series.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A chart that counts its redraws.
class CountingChart : public TChart {
public:
    using TChart::TChart;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TChart::paintEvent(event);
    }
};

// The plot under the real run control; every other display is idle, and
// each event pass redraws the chart as the window's would.
class PlotOnlyView : public RunView {
public:
    PlotOnlyView(CountingChart& chart, DisplacementPlot& plot) : chart_(chart), plot_(plot) {}
    RunControl* control = nullptr;
    int stopAtPass = 1;
    int pass = 0;
    InputTexts inputs{"1", "1", "0.1", "15", "1", "1"};

    void PreparePlotForRun() override { plot_.PreparePlotForRun(); }
    TFastLineSeries* CreateRunLine(TColor color) override { return plot_.CreateRunLine(color); }
    void AppendPoint(TFastLineSeries* line, double t, double x) override {
        plot_.AppendPoint(line, t, x);
    }
    void EnsureTimeAxisAutomatic() override { plot_.EnsureTimeAxisAutomatic(); }
    int LineCount() override { return plot_.LineCount(); }
    void DestroyLine(TFastLineSeries* line) override { plot_.DestroyLine(line); }
    void RedrawSpring(double) override {}
    void SetRunButtons(bool) override {}
    InputTexts ReadInputs() override { return inputs; }
    bool IsDriven() override { return false; }
    void ProcessPendingEvents() override {
        chart_.repaint();
        if (++pass == stopAtPass)
            control->Button2Click();
    }

private:
    CountingChart& chart_;
    DisplacementPlot& plot_;
};

struct Fixture {
    QWidget window;
    CountingChart* chart = new CountingChart(&window);
    DisplacementPlot plot{*chart, window};
    PlotOnlyView view{*chart, plot};
    RunControl control{view, [](int) {}};

    Fixture() {
        view.control = &control;
        control.FormCreate();
        window.resize(753, 690);
        chart->resize(753, 690);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was not exposed");
    }
    void Run(int passes) {
        view.pass = 0;
        view.stopAtPass = passes;
        control.Button1Click();
    }
    // Runs a script of "run N", "clear", "redraw" and "prepare".
    void Play(const QString& script) {
        for (const QString& command : script.split(';', Qt::SkipEmptyParts)) {
            const QStringList words = command.split(' ', Qt::SkipEmptyParts);
            if (words[0] == "run")
                Run(words[1].toInt());
            else if (words[0] == "clear")
                control.Button3Click();
            else if (words[0] == "redraw")
                chart->repaint();
            else if (words[0] == "prepare")
                plot.PreparePlotForRun();
            else
                qFatal("unknown command %s", qPrintable(words[0]));
        }
    }
    QImage Picture() { return chart->grab().toImage(); }
};

bool HasInk(const QImage& image, const QRect& region) {
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

class DisplacementPlotTest : public QObject {
    Q_OBJECT
private slots:
    void axesOverRunsAndClears_data();
    void axesOverRunsAndClears();
    void linesAreOwnedByTheWindowAndListedInOrder();
    void redrawRequestsAreMergedIntoOnePass();
    void displacementBeyondTheAxisIsClippedNotRescaled();
    void fourAxesOnlyWhileNoLineIsAttached();
    void scrollPastFiftyMakesStartFail();
    void zoomLastsUntilTheTimeAxisTurnsAutomatic();
    void pressAfterALostReleaseStartsANewDrag();
    void scrollFixesOnlyTheAxesItMoves();
    void rangeTooNarrowForPixelsDrawsWithoutFault();
    void titleIsCentredAboveThePlottingArea();
    void scrollOfTheDisplacementAxisAndTheNextStart_data();
    void scrollOfTheDisplacementAxisAndTheNextStart();
    void automaticScalingSkipsALineWithoutPoints();
    void leftDragOtherThanTowardsTheLowerRightGivesTheAxesBack_data();
    void leftDragOtherThanTowardsTheLowerRightGivesTheAxesBack();
    void leftDragsStartInTheMarginToo();
    void runStoppedInItsFirstPassShowsItsPoint();
    void outlineIsOneColourAllRoundInARun();
    void wideLabelsAreWholeAndClearOfTheAxisTitle_data();
    void wideLabelsAreWholeAndClearOfTheAxisTitle();
    void timeLabelsKeepApart_data();
    void timeLabelsKeepApart();

private:
    // A fault that hangs drawing fails in seconds.
    StallWatchdog watchdog_;
};

void DisplacementPlotTest::axesOverRunsAndClears_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("timeAutomatic");
    QTest::addColumn<double>("timeMinimum");
    QTest::addColumn<double>("timeMaximum");
    QTest::addColumn<double>("xMinimum");
    QTest::addColumn<double>("xMaximum");
    QTest::newRow("before any start") << "redraw" << true << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("first start") << "run 1" << false << 0.0 << 50.0 << -16.0 << 16.0;
    QTest::newRow("1000 steps stay fixed") << "run 1000" << false << 0.0 << 50.0 << -16.0 << 16.0;
    QTest::newRow("1001st step switches, next redraw follows")
        << "run 1001; redraw" << true << 0.05 << 50.049999999999294 << -16.0 << 16.0;
    QTest::newRow("both runs count")
        << "run 2400; run 1100; redraw" << true << 0.05 << 120.00000000000774 << -16.0 << 16.0;
    QTest::newRow("start after a run past 50 s")
        << "run 1100; prepare" << false << 0.05 << 50.0 << -16.0 << 16.0;
    QTest::newRow("start after a run past 50 s and a clear")
        << "run 1100; clear; redraw; prepare" << false << 0.0 << 50.0 << -16.0 << 16.0;
    QTest::newRow("clear keeps fixed axes")
        << "run 10; clear; redraw" << false << 0.0 << 50.0 << -16.0 << 16.0;
    QTest::newRow("clear on an empty plot") << "clear; redraw" << true << 0.0 << 0.0 << 0.0 << 0.0;
}

void DisplacementPlotTest::axesOverRunsAndClears() {
    QFETCH(QString, script);
    QFETCH(bool, timeAutomatic);
    Fixture f;
    f.Play(script);
    const ChartAxis& time = f.chart->BottomAxis();
    const ChartAxis& x = f.chart->LeftAxis();
    QCOMPARE(time.Automatic(), timeAutomatic);
    QCOMPARE(time.AutomaticMinimum(), timeAutomatic);
    QTEST(time.Minimum(), "timeMinimum");
    QTEST(time.Maximum(), "timeMaximum");
    QTEST(x.Minimum(), "xMinimum");
    QTEST(x.Maximum(), "xMaximum");
}

void DisplacementPlotTest::linesAreOwnedByTheWindowAndListedInOrder() {
    auto f = std::make_unique<Fixture>();
    f->Run(2);
    f->Run(3);
    const QList<TFastLineSeries*> lines = f->chart->SeriesList();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]->SeriesColor(), TColor{0x0000FF});
    QCOMPARE(lines[1]->SeriesColor(), TColor{0x008000});
    QCOMPARE(lines[0]->points().size(), std::size_t{2});
    QCOMPARE(lines[0]->parent(), &f->window);
    QCOMPARE(lines[0]->ParentChart(), static_cast<SeriesOwner*>(f->chart));

    QPointer<TFastLineSeries> first = lines[0];
    f->plot.DestroyLine(lines[0]);
    QVERIFY(first.isNull());
    QCOMPARE(f->plot.LineCount(), 1);
    QCOMPARE(f->chart->SeriesList().front(), lines[1]);

    QPointer<TFastLineSeries> second = lines[1];
    f.reset(); // the window takes its lines with it
    QVERIFY(second.isNull());
}

void DisplacementPlotTest::redrawRequestsAreMergedIntoOnePass() {
    Fixture f;
    QCoreApplication::processEvents();
    f.plot.PreparePlotForRun();
    TFastLineSeries* line = f.plot.CreateRunLine(0x0000FF);
    f.chart->paints = 0;
    for (int i = 1; i <= 100; ++i)
        f.plot.AppendPoint(line, i * 0.05, 1);
    f.plot.EnsureTimeAxisAutomatic();
    QCOMPARE(f.chart->paints, 0); // nothing draws before the event pass
    QCoreApplication::processEvents();
    QCOMPARE(f.chart->paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(f.chart->paints, 1);
    f.plot.EnsureTimeAxisAutomatic(); // already automatic: no request
    f.plot.PreparePlotForRun();
    f.plot.PreparePlotForRun(); // changes nothing the second time
    QCoreApplication::processEvents();
    QCOMPARE(f.chart->paints, 2);
}

void DisplacementPlotTest::displacementBeyondTheAxisIsClippedNotRescaled() {
    Fixture f;
    f.view.inputs[3] = "20";
    f.Run(200); // 10 s: from 20 m down through −16 m and back
    const QImage picture = f.Picture();
    QCOMPARE(f.chart->LeftAxis().Minimum(), -16.0);
    QCOMPARE(f.chart->LeftAxis().Maximum(), 16.0);
    const QRect area = f.chart->PlottingArea();
    int redInside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(255, 0, 0)) {
                QVERIFY2(area.contains(x, y), qPrintable(QString("red at %1, %2").arg(x).arg(y)));
                ++redInside;
            }
    QVERIFY(redInside > 0);
    // The line leaves through the top edge and comes back: red on the top row.
    bool onTopRow = false;
    for (int x = area.left(); x <= area.right(); ++x)
        onTopRow |= picture.pixel(x, area.top()) == qRgb(255, 0, 0);
    QVERIFY(onTopRow);
}

void DisplacementPlotTest::fourAxesOnlyWhileNoLineIsAttached() {
    Fixture f;
    f.plot.PreparePlotForRun();
    // Beside and above the plotting area, which widens while one axis less
    // needs room.
    const auto rightOfArea = [&] {
        const QRect area = f.chart->PlottingArea();
        return QRect(area.right() + 2, area.top(), f.chart->width() - area.right() - 3,
                     area.height());
    };
    const auto aboveArea = [&] {
        const QRect area = f.chart->PlottingArea();
        return QRect(area.left(), area.top() - 20, area.width(), 18);
    };
    QVERIFY(HasInk(f.Picture(), rightOfArea()));
    QVERIFY(HasInk(f.Picture(), aboveArea()));
    TFastLineSeries* line = f.plot.CreateRunLine(0x0000FF);
    QVERIFY(!HasInk(f.Picture(), rightOfArea()));
    QVERIFY(!HasInk(f.Picture(), aboveArea()));
    f.plot.DestroyLine(line);
    QVERIFY(HasInk(f.Picture(), rightOfArea()));
}

void DisplacementPlotTest::scrollPastFiftyMakesStartFail() {
    Fixture f;
    f.Run(5);
    const QRect area = f.chart->PlottingArea();
    // Drag the content past the left edge by more than the area's width:
    // 0..50 s becomes about 54..104 s.
    const QPoint from(area.right() - 5, area.center().y());
    const QPoint to(area.left() - 60, area.center().y());
    QTest::mousePress(f.chart, Qt::RightButton, {}, from);
    QTest::mouseMove(f.chart, (from + to) / 2);
    QTest::mouseMove(f.chart, to);
    QTest::mouseRelease(f.chart, Qt::RightButton, {}, to);
    QVERIFY(f.chart->BottomAxis().Minimum() > 50);
    QVERIFY(!f.chart->BottomAxis().Automatic());

    f.chart->LeftAxis().SetAutomatic(true); // steps before the failing one still run
    try {
        f.control.Button1Click();
        QFAIL("Start did not fail");
    } catch (const Failure& failure) {
        QCOMPARE(QString(failure.what()), QStringLiteral("Axis Maximum Value must be >= Minimum"));
    }
    QVERIFY(!f.chart->LeftAxis().Automatic());
    QCOMPARE(f.chart->LeftAxis().Minimum(), -16.0);
    QCOMPARE(f.plot.LineCount(), 1);
    QCOMPARE(f.control.runIndex(), 0);
}

void DisplacementPlotTest::zoomLastsUntilTheTimeAxisTurnsAutomatic() {
    Fixture f;
    f.plot.PreparePlotForRun();
    TFastLineSeries* line = f.plot.CreateRunLine(0x0000FF);
    for (int i = 1; i <= 100; ++i)
        f.plot.AppendPoint(line, i * 0.05, 15 * std::cos(i * 0.05));
    const QRect area = f.chart->PlottingArea();
    const QPoint from = area.topLeft() + QPoint(area.width() / 4, area.height() / 4);
    const QPoint to = area.topLeft() + QPoint(area.width() / 2, area.height() / 2);
    QTest::mousePress(f.chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(f.chart, to);
    QTest::mouseRelease(f.chart, Qt::LeftButton, {}, to);
    const double zoomedTimeMin = f.chart->BottomAxis().Minimum();
    QVERIFY(qAbs(zoomedTimeMin - 12.5) < 0.2);
    QVERIFY(qAbs(f.chart->BottomAxis().Maximum() - 25) < 0.2);
    QVERIFY(qAbs(f.chart->LeftAxis().Minimum() - 0) < 0.2);
    QVERIFY(qAbs(f.chart->LeftAxis().Maximum() - 8) < 0.2);

    f.plot.AppendPoint(line, 5.05, 1);
    f.chart->repaint();
    QCOMPARE(f.chart->BottomAxis().Minimum(), zoomedTimeMin);
    f.plot.EnsureTimeAxisAutomatic();
    f.chart->repaint();
    QCOMPARE(f.chart->BottomAxis().Minimum(), 0.05);
    QCOMPARE(f.chart->BottomAxis().Maximum(), 5.05);
    QVERIFY(qAbs(f.chart->LeftAxis().Maximum() - 8) < 0.2); // until the next Start
}

void DisplacementPlotTest::pressAfterALostReleaseStartsANewDrag() {
    // A message box that opens during a drag takes its release away; the
    // next press must not continue the old drag.
    const auto zoomed = [](bool lostRelease) {
        Fixture f;
        f.Run(3);
        const QRect area = f.chart->PlottingArea();
        const QPoint b = area.center();
        const QPoint c = b + QPoint(60, 50);
        if (lostRelease)
            QTest::mousePress(f.chart, Qt::LeftButton, {}, area.topLeft() + QPoint(5, 5));
        QTest::mousePress(f.chart, Qt::LeftButton, {}, b);
        QTest::mouseRelease(f.chart, Qt::LeftButton, {}, c);
        return std::pair(f.chart->BottomAxis().settings(), f.chart->LeftAxis().settings());
    };
    QVERIFY(zoomed(true) == zoomed(false));
}

void DisplacementPlotTest::scrollFixesOnlyTheAxesItMoves() {
    Fixture f;
    const auto scroll = [&](QPoint by) {
        const QPoint from = f.chart->PlottingArea().center();
        QTest::mousePress(f.chart, Qt::RightButton, {}, from);
        QTest::mouseMove(f.chart, from + by);
        QTest::mouseRelease(f.chart, Qt::RightButton, {}, from + by);
    };
    // On the empty plot both ranges are empty: nothing moves, so nothing
    // is fixed, and there is no state to give back.
    scroll(QPoint(40, 30));
    QVERIFY(f.chart->BottomAxis().Automatic());
    QVERIFY(f.chart->LeftAxis().Automatic());

    TFastLineSeries* line = f.plot.CreateRunLine(0x0000FF);
    f.plot.AppendPoint(line, 1, -2);
    f.plot.AppendPoint(line, 3, 5);
    f.chart->repaint();
    scroll(QPoint(40, 0));
    QVERIFY(!f.chart->BottomAxis().Automatic());
    QVERIFY(f.chart->BottomAxis().Maximum() < 3);
    QVERIFY(f.chart->LeftAxis().Automatic());
}

void DisplacementPlotTest::rangeTooNarrowForPixelsDrawsWithoutFault() {
    // A span so small that pixels per metre exceed binary64: labels and
    // lines are still placed without an out-of-range conversion.
    Fixture f;
    f.plot.PreparePlotForRun();
    TFastLineSeries* line = f.plot.CreateRunLine(0x0000FF);
    f.plot.AppendPoint(line, 0.05, 1e-311);
    f.plot.AppendPoint(line, 0.1, -1e-311);
    f.chart->LeftAxis().SetRange(0, 1e-310);
    const QImage picture = f.Picture();
    QVERIFY(!picture.isNull());
    QCOMPARE(f.chart->LeftAxis().Maximum(), 1e-310);
}

void DisplacementPlotTest::titleIsCentredAboveThePlottingArea() {
    Fixture f;
    f.Run(1); // a line attached: no labels along the top
    const QImage picture = f.Picture();
    const QRect area = f.chart->PlottingArea();
    int first = picture.width();
    int last = -1;
    // The rows of the title: above the top label of the displacement axis,
    // which stands half above the area's top edge.
    const int titleBottom = area.top() - f.chart->fontMetrics().height();
    for (int y = 0; y < titleBottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    QVERIFY2(last >= 0, "no title");
    const double titleCentre = (first + last) / 2.0;
    const double areaCentre = (area.left() + area.right()) / 2.0;
    QVERIFY2(std::abs(titleCentre - areaCentre) <= 2,
             qPrintable(
                 QString("title centred at %1, the area at %2").arg(titleCentre).arg(areaCentre)));
}

// Start sets the displacement axis's Maximum to 16 before its Minimum to
// -16: a range scrolled above 16 is refused, one scrolled below -16 is not.
void DisplacementPlotTest::scrollOfTheDisplacementAxisAndTheNextStart_data() {
    QTest::addColumn<int>("dragDown");
    QTest::addColumn<QString>("failure");
    QTest::newRow("minimum above 16") << 1 << "Axis Maximum Value must be >= Minimum";
    QTest::newRow("maximum below -16") << -1 << QString();
}

void DisplacementPlotTest::scrollOfTheDisplacementAxisAndTheNextStart() {
    QFETCH(int, dragDown);
    QFETCH(QString, failure);
    Fixture f;
    f.Run(3);
    const QRect area = f.chart->PlottingArea();
    // Two drags of 500 pixels, some 53 m: content dragged down shows higher
    // values.
    for (int i = 0; i < 2; ++i) {
        const QPoint from(area.center().x(), dragDown > 0 ? area.top() + 20 : area.bottom() - 20);
        const QPoint to = from + QPoint(0, 500 * dragDown);
        QTest::mousePress(f.chart, Qt::RightButton, {}, from);
        QTest::mouseMove(f.chart, to);
        QTest::mouseRelease(f.chart, Qt::RightButton, {}, to);
    }
    const ChartAxis& x = f.chart->LeftAxis();
    QVERIFY2(dragDown > 0 ? x.Minimum() > 16 : x.Maximum() < -16,
             qPrintable(QString("scrolled to %1..%2").arg(x.Minimum()).arg(x.Maximum())));

    QString shown;
    try {
        f.Run(2);
    } catch (const Failure& caught) {
        shown = caught.what();
    }
    QCOMPARE(shown, failure);
    QCOMPARE(f.plot.LineCount(), failure.isEmpty() ? 2 : 1);
    if (failure.isEmpty()) {
        QCOMPARE(x.Minimum(), -16.0);
        QCOMPARE(x.Maximum(), 16.0);
    }
}

void DisplacementPlotTest::automaticScalingSkipsALineWithoutPoints() {
    Fixture f;
    f.view.inputs[0] = "0"; // m = 0: the first step fails, its line stays empty
    QVERIFY_THROWS_EXCEPTION(Failure, f.control.Button1Click());
    f.control.Button2Click();
    f.view.inputs[0] = "1";
    f.Run(1002); // past 50 s: the time axis follows the data
    QCOMPARE(f.chart->SeriesList().front()->points().size(), std::size_t{0});
    f.chart->LeftAxis().SetAutomatic(true);
    f.chart->repaint();
    QVERIFY(f.chart->BottomAxis().Automatic());
    QCOMPARE(f.chart->BottomAxis().Minimum(), 0.05);
    const SeriesPoints& points = f.chart->SeriesList().back()->points();
    QCOMPARE(f.chart->LeftAxis().Minimum(), points.xExtent().minimum);
    QCOMPARE(f.chart->LeftAxis().Maximum(), points.xExtent().maximum);
}

// Only a drag towards the lower right zooms; one in any other direction gives
// back the axes as they were before the first zoom or scroll, and never
// leaves an inverted range.
void DisplacementPlotTest::leftDragOtherThanTowardsTheLowerRightGivesTheAxesBack_data() {
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("upper left") << QPoint(-50, -40);
    QTest::newRow("upper right") << QPoint(50, -40);
    QTest::newRow("lower left") << QPoint(-50, 40);
    QTest::newRow("straight up") << QPoint(0, -40);
    QTest::newRow("straight right") << QPoint(50, 0);
}

void DisplacementPlotTest::leftDragOtherThanTowardsTheLowerRightGivesTheAxesBack() {
    QFETCH(QPoint, drag);
    Fixture f;
    f.Run(3);
    const ChartAxis::Settings time = f.chart->BottomAxis().settings();
    const ChartAxis::Settings x = f.chart->LeftAxis().settings();
    const QRect area = f.chart->PlottingArea();
    const QPoint a = area.center();
    const QPoint b = a + QPoint(50, 40);
    QTest::mousePress(f.chart, Qt::LeftButton, {}, a);
    QTest::mouseRelease(f.chart, Qt::LeftButton, {}, b); // zoom
    QTest::mousePress(f.chart, Qt::RightButton, {}, a);
    QTest::mouseMove(f.chart, b);
    QTest::mouseRelease(f.chart, Qt::RightButton, {}, b); // then scroll
    QVERIFY(!(f.chart->BottomAxis().settings() == time));
    QTest::mousePress(f.chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(f.chart, a + drag);
    QTest::mouseRelease(f.chart, Qt::LeftButton, {}, a + drag);
    QVERIFY(f.chart->BottomAxis().settings() == time);
    QVERIFY(f.chart->LeftAxis().settings() == x);
    QVERIFY(f.chart->BottomAxis().Minimum() <= f.chart->BottomAxis().Maximum());
    QVERIFY(f.chart->LeftAxis().Minimum() <= f.chart->LeftAxis().Maximum());
}

// The left button's zoom and giving back start anywhere on the chart, the
// margins included; only the right button's scroll keeps to the area.
void DisplacementPlotTest::leftDragsStartInTheMarginToo() {
    Fixture f;
    f.Run(3);
    const ChartAxis::Settings time = f.chart->BottomAxis().settings();
    const QRect area = f.chart->PlottingArea();
    const QPoint margin(area.left() - 30, area.top() + 100);
    QTest::mousePress(f.chart, Qt::LeftButton, {}, margin);
    QTest::mouseMove(f.chart, area.center());
    QTest::mouseRelease(f.chart, Qt::LeftButton, {}, area.center());
    QVERIFY(!(f.chart->BottomAxis().settings() == time)); // zoomed
    // A click, in the area or the margin, is no drag: the zoom stays.
    const ChartAxis::Settings zoomedTime = f.chart->BottomAxis().settings();
    const ChartAxis::Settings zoomedDisplacement = f.chart->LeftAxis().settings();
    for (const QPoint click : {area.center(), margin}) {
        QTest::mouseClick(f.chart, Qt::LeftButton, {}, click);
        QVERIFY(f.chart->BottomAxis().settings() == zoomedTime);
        QVERIFY(f.chart->LeftAxis().settings() == zoomedDisplacement);
    }
    QTest::mousePress(f.chart, Qt::LeftButton, {}, margin);
    QTest::mouseMove(f.chart, margin - QPoint(10, 10));
    QTest::mouseRelease(f.chart, Qt::LeftButton, {}, margin - QPoint(10, 10));
    QVERIFY(f.chart->BottomAxis().settings() == time); // given back
    QTest::mousePress(f.chart, Qt::RightButton, {}, margin);
    QTest::mouseMove(f.chart, area.center());
    QTest::mouseRelease(f.chart, Qt::RightButton, {}, area.center());
    QVERIFY(f.chart->BottomAxis().settings() == time); // no scroll
}

// The first step's pass shows the first point: a line of one point is one
// pixel in the run's colour, where the point lies.
void DisplacementPlotTest::runStoppedInItsFirstPassShowsItsPoint() {
    Fixture f;
    f.Run(1);
    const QImage picture = f.Picture();
    const QRect area = f.chart->PlottingArea();
    const QRgb colour = ToRgb(RunColor(0));
    QList<QPoint> lit;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) == colour)
                lit.append(QPoint(x, y));
    const SeriesPoints& points = f.chart->SeriesList().back()->points();
    QCOMPARE(points.size(), std::size_t{1});
    const PlotGeometry geometry{f.chart->BottomAxis(), f.chart->LeftAxis(), area};
    const PixelPoint placed = geometry.Place(points[0].t, points[0].x);
    QCOMPARE(lit, QList<QPoint>{QPoint(int(placed.x), int(placed.y))});
}

// In a run's ordinary state (0 to 50 s, -16 to 16 m) no grid line lies on
// the outline: all four edges are whole, in the text colour.
void DisplacementPlotTest::outlineIsOneColourAllRoundInARun() {
    Fixture f;
    f.Run(1);
    QCOMPARE(f.chart->BottomAxis().Maximum(), 50.0);
    QCOMPARE(f.chart->LeftAxis().Minimum(), -16.0);
    const QImage picture = f.Picture();
    const QRect area = f.chart->PlottingArea();
    const QRgb text = f.chart->palette().color(QPalette::WindowText).rgb();
    for (int x = area.left(); x <= area.right(); ++x) {
        QCOMPARE(picture.pixel(x, area.top()), text);
        QCOMPARE(picture.pixel(x, area.bottom()), text);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QCOMPARE(picture.pixel(area.left(), y), text);
        QCOMPARE(picture.pixel(area.right(), y), text);
    }
}

// Labels wider than the margin's usual room widen it: every label whole on
// the chart, a gap between the labels' ink and the upright axis title's,
// on the right (while four axes show) within the chart too.
void DisplacementPlotTest::wideLabelsAreWholeAndClearOfTheAxisTitle_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("withLine");
    QTest::newRow("near 10^9 m") << 999999990.0 << 1000000010.0 << true;
    QTest::newRow("near -10^9 m, four axes") << -1000000010.0 << -999999990.0 << false;
    QTest::newRow("fine steps far out") << 123456.125 << 123456.25 << true;
}

void DisplacementPlotTest::wideLabelsAreWholeAndClearOfTheAxisTitle() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, withLine);
    Fixture f;
    if (withLine)
        f.plot.CreateRunLine(0x0000FF);
    f.chart->LeftAxis().SetAutomatic(false);
    f.chart->LeftAxis().SetRange(minimum, maximum);
    const QImage picture = f.Picture();
    const QRect area = f.chart->PlottingArea();
    // Columns with ink left of the ticks, from the chart's edge on: the
    // title's, a gap, then the labels'.
    const auto inkIn = [&](int x) {
        for (int y = area.top() - 8; y <= area.bottom() + 8; ++y)
            if (qGray(picture.pixel(x, y)) < 160)
                return true;
        return false;
    };
    QList<int> inked;
    for (int x = 0; x < area.left() - 4; ++x)
        if (inkIn(x))
            inked.append(x);
    QVERIFY(!inked.isEmpty());
    QVERIFY2(inked.front() > 0, "ink at the chart's left edge: a label is cut");
    int gaps = 0;
    for (qsizetype i = 1; i < inked.size(); ++i)
        gaps += inked[i] > inked[i - 1] + 1;
    QVERIFY2(gaps >= 1, "the labels touch the axis title");
    if (!withLine) {
        // The same labels on the right reach as far from their ticks as
        // those on the left do from theirs: none is cut at the edge.
        const auto labelInkIn = [&](int x) {
            for (int y = area.top() + 2; y <= area.bottom() - 2; ++y)
                if (qGray(picture.pixel(x, y)) < 160)
                    return true;
            return false;
        };
        int rightmost = area.right();
        for (int x = area.right() + 5; x < picture.width(); ++x)
            if (labelInkIn(x))
                rightmost = x;
        // The upright title takes the columns up to its line's height.
        const int titleEnd = 6 + f.chart->fontMetrics().height();
        int leftmost = area.left();
        for (int x = area.left() - 5; x > titleEnd; --x)
            if (labelInkIn(x))
                leftmost = x;
        QVERIFY(rightmost < picture.width() - 1);
        QVERIFY2(std::abs((rightmost - area.right()) - (area.left() - leftmost)) <= 2,
                 qPrintable(QStringLiteral("labels reach %1 columns right, %2 left")
                                .arg(rightmost - area.right())
                                .arg(area.left() - leftmost)));
    }
}

// Time labels keep a gap between them however wide the range's widest
// label is, not only its ends' labels.
void DisplacementPlotTest::timeLabelsKeepApart_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("-16 to 16") << -16.0 << 16.0;
    QTest::newRow("0.25 to 7.5") << 0.25 << 7.5;
    QTest::newRow("-1 to 1") << -1.0 << 1.0;
}

void DisplacementPlotTest::timeLabelsKeepApart() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    Fixture f;
    f.plot.CreateRunLine(0x0000FF);
    f.chart->BottomAxis().SetAutomatic(false);
    f.chart->BottomAxis().SetRange(minimum, maximum);
    // Over many widths, since the labels chosen change with the room.
    int pairs = 0;
    for (int width = 300; width <= 900; width += 5) {
        f.chart->resize(width, 400);
        const QImage picture = f.Picture();
        const QRect area = f.chart->PlottingArea();
        // Each label is centred on its tick; between two ticks, the blank
        // columns around their midpoint in the label row are the gap between
        // the two labels.
        const QRgb text = f.chart->palette().color(QPalette::WindowText).rgb();
        QList<int> ticks;
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, area.bottom() + 2) == text)
                ticks.append(x);
        const int top = area.bottom() + 6;
        const int bottom = top + f.chart->fontMetrics().height();
        const auto blank = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (qGray(picture.pixel(x, y)) < 160)
                    return false;
            return true;
        };
        for (qsizetype i = 1; i < ticks.size(); ++i) {
            const int middle = (ticks[i - 1] + ticks[i]) / 2;
            int left = middle;
            int right = middle;
            while (left > ticks[i - 1] && blank(left - 1))
                --left;
            while (right < ticks[i] && blank(right + 1))
                ++right;
            const int gap = blank(middle) ? right - left + 1 : 0;
            ++pairs;
            QVERIFY2(gap >= 8,
                     qPrintable(QStringLiteral("width %1: labels at %2 and %3 are %4 columns apart")
                                    .arg(width)
                                    .arg(ticks[i - 1])
                                    .arg(ticks[i])
                                    .arg(gap)));
        }
    }
    QVERIFY(pairs > 100);
}

QTEST_MAIN(DisplacementPlotTest)
#include "displacement_plot_test.moc"
