// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A point added to a line repaints only the part of the chart it changes
// while the axes stay: the picture repainted in that part after each point
// is the picture repainted whole, at any scale and wherever the chart stands.
#include "chart_on_its_own.h"
#include "program_look.h"
#include "scaled_rendering.h"
#include "tchart.h"
#include "tfast_line_series.h"

#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// `shown` with only `part` of the widget repainted over it.
QImage RepaintedIn(QWidget& widget, double ratio, QImage shown, const QRect& part) {
    shown.setDevicePixelRatio(ratio);
    widget.render(&shown, part.topLeft(), QRegion(part));
    shown.setDevicePixelRatio(1);
    return shown;
}

// A chart on a window-like owner, where it may stand at any place.
struct Placed {
    QWidget owner;
    TChart* chart = new TChart(&owner);
    TFastLineSeries* line = new TFastLineSeries(&owner);
    Placed(QPoint place, bool fixedAxes) {
        owner.setFont(WindowFont());
        owner.resize(place.x() + 320, place.y() + 250);
        chart->setGeometry(QRect(place, QSize(300, 240)));
        if (fixedAxes)
            SetRunAxes(*chart);
        line->SetSeriesColor(0xFF0000);
        line->SetParentChart(chart);
    }
};

// The points of a run that goes everywhere a line can: a lone first point,
// many points to a column and columns skipped, out of the area above and
// below, to the far distance and back, and on beyond the time axis's end.
std::vector<std::pair<double, double>> Course() {
    std::vector<std::pair<double, double>> points;
    double t = 0.3;
    for (int i = 0; i < 110; ++i) {
        const double x = 20 * std::exp(-t / 30) * std::cos(1.7 * t);
        points.emplace_back(t, i == 60 ? 1e300 : i == 61 ? -1e300 : x);
        t += i < 30 ? 0.02 : i < 80 ? 0.45 : 1.1;
    }
    return points;
}

} // namespace

class ChartRepaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramLook(); }

    void repaintedInPartIsRepaintedWhole_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("fixedAxes");
        QTest::newRow("100 %, fixed axes") << 1.0 << QPoint(0, 0) << true;
        QTest::newRow("100 %, automatic axes") << 1.0 << QPoint(0, 0) << false;
        QTest::newRow("150 %, in place") << 1.5 << QPoint(345, 1) << true;
        QTest::newRow("150 %, automatic axes") << 1.5 << QPoint(7, 3) << false;
        QTest::newRow("200 %") << 2.0 << QPoint(0, 0) << true;
        QTest::newRow("200 %, in place") << 2.0 << QPoint(5, 9) << true;
        QTest::newRow("300 %") << 3.0 << QPoint(1, 2) << true;
    }
    void repaintedInPartIsRepaintedWhole() {
        QFETCH(double, ratio);
        QFETCH(QPoint, place);
        QFETCH(bool, fixedAxes);
        Placed run(place, fixedAxes);
        QImage shown = Rendered(run.owner, ratio);
        int step = 0;
        for (const auto& [t, x] : Course()) {
            run.line->AddXY(t, x);
            const QRect part = run.chart->GrownLineRect(*run.line, ratio).translated(place);
            shown = RepaintedIn(run.owner, ratio, shown, part);
            const QImage whole = Rendered(run.owner, ratio);
            if (shown != whole)
                QFAIL(qPrintable(QStringLiteral("after point %1 (t = %2) the picture differs")
                                     .arg(step)
                                     .arg(t)));
            ++step;
        }
    }

    // The point of a running line on fixed axes repaints a small part, not
    // the chart; a point that moves an automatic axis repaints it all.
    void onlyAPointThatMovesTheAxesRepaintsTheChart() {
        Placed fixed(QPoint(0, 0), true);
        fixed.line->AddXY(10, 1);
        Rendered(fixed.owner, 2);
        fixed.line->AddXY(10.05, 1.2);
        const QRect part = fixed.chart->GrownLineRect(*fixed.line, 2);
        QVERIFY2(part.width() <= 10 && part.height() <= 10,
                 qPrintable(QStringLiteral("%1 x %2").arg(part.width()).arg(part.height())));

        // The displacement axis follows the points, the time axis stays.
        Placed automatic(QPoint(0, 0), false);
        automatic.chart->BottomAxis().SetAutomatic(false);
        automatic.chart->BottomAxis().SetRange(0, 50);
        automatic.line->AddXY(10, 1);
        automatic.line->AddXY(11, -1);
        Rendered(automatic.owner, 1);
        automatic.line->AddXY(12, 0.5); // within the range
        QVERIFY(automatic.chart->GrownLineRect(*automatic.line, 1) != automatic.chart->rect());
        automatic.line->AddXY(13, 2); // beyond it
        QCOMPARE(automatic.chart->GrownLineRect(*automatic.line, 1), automatic.chart->rect());
    }
};

QTEST_MAIN(ChartRepaintTest)
#include "chart_repaint_test.moc"
