// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart on a screen that scales its pixels (150 %, 200 %): drawn in the
// screen's own pixels, every line one width along its length, the grid's
// dots alike and evenly spaced, ticks and labels in the text colour where
// the labels belong, titles where drawText would put them.
#include "centred_text.h"
#include "chart_on_its_own.h"
#include "image_difference.h"
#include "program_look.h"
#include "scaled_rendering.h"
#include "tfast_line_series.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

const QRgb kGrid = qRgb(0xA0, 0xA0, 0xA0);
const QRgb kLine = qRgb(0, 0, 0xFF);

// Lengths of the runs of `colour` and of the gaps between them, along a
// column from `top` to `bottom`.
struct Runs {
    std::vector<int> lit, gaps;
    int first = -1;
};
// Rows in `skipped` are passed over as if they were not there.
Runs RunsDown(const QImage& image, int column, int top, int bottom, QRgb colour,
              const std::set<int>& skipped = {}) {
    Runs runs;
    int length = 0;
    int gap = 0;
    for (int y = top; y <= bottom; ++y) {
        if (skipped.contains(y))
            continue;
        if (image.pixel(column, y) == colour) {
            if (runs.first < 0)
                runs.first = y;
            else if (gap > 0 && length == 0)
                runs.gaps.push_back(gap);
            gap = 0;
            ++length;
        } else {
            if (length > 0)
                runs.lit.push_back(length);
            length = 0;
            ++gap;
        }
    }
    if (length > 0)
        runs.lit.push_back(length);
    return runs;
}

// Those of `values` from `from` to `to`.
QList<int> Within(QList<int> values, int from, int to) {
    values.removeIf([&](int v) { return v < from || v > to; });
    return values;
}

// How many pixels of `colour` a row (or a column) holds from `from` to `to`.
int CountAcross(const QImage& image, bool alongRow, int at, int from, int to, QRgb colour) {
    int count = 0;
    for (int i = from; i <= to; ++i)
        count += (alongRow ? image.pixel(i, at) : image.pixel(at, i)) == colour;
    return count;
}

// The run state: fixed axes, one line of the run's kind, clear of the
// outline: flat at x = 10 from t = 1 to 25, then at -10 to t = 49.
struct RunState : ChartOnItsOwn {
    TFastLineSeries* line = new TFastLineSeries(&owner);
    RunState() {
        SetRunAxes(*chart);
        line->SetSeriesColor(0xFF0000);
        line->SetParentChart(chart);
        for (int i = 20; i <= 500; ++i)
            line->AddXY(i * 0.05, 10);
        for (int i = 501; i <= 980; ++i)
            line->AddXY(i * 0.05, -10);
    }
    // The plotting area in device pixels, found from the outline's corners.
    QRect DeviceArea(double ratio) const {
        const QRect area = chart->PlottingArea();
        const auto map = [&](int v) { return static_cast<int>(std::round(v * ratio)); };
        return QRect(QPoint(map(area.left()), map(area.top())),
                     QPoint(map(area.right() + 1) - 1, map(area.bottom() + 1) - 1));
    }
};

// The run state as a screen of `ratio` shows it, once rendered.
struct ScaledRun : RunState {
    explicit ScaledRun(double ratio) : ratio(ratio) {}
    double ratio;
    QImage image;
    QRect area; // in the device's pixels
    QRgb text = 0;
    void Render() {
        image = Rendered(*chart, ratio);
        area = DeviceArea(ratio);
        text = chart->palette().color(QPalette::WindowText).rgb();
    }
};

// Four axes whose displacement labels are far wider than the margins.
void SetWideDisplacementLabels(TChart& chart) {
    chart.BottomAxis().SetAutomatic(false);
    chart.LeftAxis().SetAutomatic(false);
    chart.BottomAxis().SetRange(0, 10);
    chart.LeftAxis().SetRange(-987654321098.0, 987654321098.0);
}

// The scales tested, with the width of a logical pixel's line there.
void AddRatios() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("150 %") << 1.5 << 2;
    QTest::newRow("200 %") << 2.0 << 2;
    QTest::newRow("300 %") << 3.0 << 3;
}

} // namespace

class ChartScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseProgramLook(); }

    // The outline is a band of the same width on all four sides, all along.
    void outlineIsOneWidthAllRound_data() { AddRatios(); }
    void outlineIsOneWidthAllRound() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.Render();
        for (int x = run.area.left() + width; x <= run.area.right() - width; x += 3) {
            QCOMPARE(RunsDown(run.image, x, run.area.top(), run.area.top() + width + 1, run.text)
                         .lit.front(),
                     width);
            QCOMPARE(
                RunsDown(run.image, x, run.area.bottom() - width - 1, run.area.bottom(), run.text)
                    .lit.back(),
                width);
        }
        for (int y = run.area.top() + width; y <= run.area.bottom() - width; y += 3) {
            QCOMPARE(
                CountAcross(run.image, true, y, run.area.left(), run.area.left() + width, run.text),
                width);
            QCOMPARE(CountAcross(run.image, true, y, run.area.right() - width, run.area.right(),
                                 run.text),
                     width);
        }
    }

    // Every vertical grid line has the same dots, `width` pixels long and
    // twice that apart, from the same first row, in line with its tick.
    void gridDotsAreEvenAndAlike_data() { AddRatios(); }
    void gridDotsAreEvenAndAlike() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.line->SetParentChart(nullptr); // nothing over the grid
        run.Render();
        // The rows of the horizontal grid lines, which cross the vertical ones.
        const int dotsAcross = run.area.width() / (3 * width) / 2;
        std::set<int> horizontalRows;
        for (int y = run.area.top() + width; y <= run.area.bottom() - width; ++y)
            if (CountAcross(run.image, true, y, run.area.left(), run.area.right(), kGrid) >
                dotsAcross * width)
                horizontalRows.insert(y);
        QVERIFY(horizontalRows.size() >= 5 * std::size_t(width));
        std::map<int, std::vector<int>> firstRows; // grid lines by their first row
        int gridColumns = 0;
        const int dotsDown =
            (run.area.height() - static_cast<int>(horizontalRows.size())) / (3 * width);
        for (int x = run.area.left() + width; x <= run.area.right() - width; ++x) {
            const Runs runs =
                RunsDown(run.image, x, run.area.top(), run.area.bottom(), kGrid, horizontalRows);
            if (static_cast<int>(runs.lit.size()) < dotsDown / 2)
                continue; // no vertical grid line here
            ++gridColumns;
            // Passing over a crossing can join or split a dot at most there.
            int uneven = 0;
            for (const int lit : runs.lit)
                uneven += lit != width;
            for (const int gap : runs.gaps)
                uneven += gap != 2 * width;
            QVERIFY2(uneven <= 2 * static_cast<int>(horizontalRows.size()) / width,
                     qPrintable(QStringLiteral("column %1: %2 uneven").arg(x).arg(uneven)));
            firstRows[runs.first].push_back(x);
            // In line with its tick below the area.
            QCOMPARE(run.image.pixel(x, run.area.bottom() + 2), run.text);
        }
        QVERIFY2(gridColumns >= 5 * width, qPrintable(QString::number(gridColumns)));
        QCOMPARE(firstRows.size(), std::size_t{1});
    }

    // The line is `width` pixels thick wherever it runs flat.
    void lineIsOneWidthAlong_data() { AddRatios(); }
    void lineIsOneWidthAlong() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.Render();
        const int middle = run.area.center().x();
        int columns = 0;
        // From t = 1 to 49, 1/50 of the width in from either side.
        const int inset = run.area.width() / 50 + 2 * width;
        for (int x = run.area.left() + inset; x <= run.area.right() - inset; ++x) {
            if (std::abs(x - middle) < 4 * width)
                continue; // where the line drops
            QCOMPARE(CountAcross(run.image, false, x, run.area.top(), run.area.bottom(), kLine),
                     width);
            ++columns;
        }
        QVERIFY(columns > run.area.width() / 2);
    }

    // A line of one point shows as a square of the line's width.
    void aLonePointIsASquareOfTheLinesWidth_data() { AddRatios(); }
    void aLonePointIsASquareOfTheLinesWidth() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.line->SetParentChart(nullptr);
        auto* lone = new TFastLineSeries(&run.owner);
        lone->SetSeriesColor(0xFF0000);
        lone->SetParentChart(run.chart);
        lone->AddXY(20, 3);
        run.Render();
        QRect lit;
        int count = 0;
        for (int y = run.area.top(); y <= run.area.bottom(); ++y)
            for (int x = run.area.left(); x <= run.area.right(); ++x)
                if (run.image.pixel(x, y) == kLine) {
                    lit |= QRect(x, y, 1, 1);
                    ++count;
                }
        QCOMPARE(count, width * width);
        QCOMPARE(lit.size(), QSize(width, width));
    }

    // A flat line at a labelled value (0) lies on the device rows of that
    // value's tick.
    void flatLineLiesOnTheRowsOfItsTick_data() { AddRatios(); }
    void flatLineLiesOnTheRowsOfItsTick() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.line->SetParentChart(nullptr);
        auto* flat = new TFastLineSeries(&run.owner);
        flat->SetSeriesColor(0xFF0000);
        flat->SetParentChart(run.chart);
        flat->AddXY(1, 0);
        flat->AddXY(49, 0);
        run.Render();
        const int column = run.area.left() + run.area.width() / 4;
        const QList<int> lineRows = RowsOf(run.image, column, kLine);
        QCOMPARE(lineRows.size(), width);
        const QList<int> tickRows =
            Within(RowsOf(run.image, run.area.left() - 1, run.text), lineRows.front() - 2 * width,
                   lineRows.back() + 2 * width);
        QCOMPARE(tickRows, lineRows);
    }

    // Ticks are solid in the run.text colour, and each displacement label sits
    // beside its tick, centred on it within a third of the font's ascent.
    void ticksAndLabelsInTheTextColourBesideTheTicks_data() { AddRatios(); }
    void ticksAndLabelsInTheTextColourBesideTheTicks() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        ScaledRun run(ratio);
        run.Render();
        const int tickEnd = run.area.left() - 1;
        const int tickStart =
            static_cast<int>(std::round((run.chart->PlottingArea().left() - 4) * ratio));
        const double ascent = run.chart->fontMetrics().ascent() * ratio;
        int ticks = 0;
        for (int y = run.area.top(); y <= run.area.bottom(); ++y) {
            if (run.image.pixel(tickEnd, y) != run.text ||
                run.image.pixel(tickEnd, y - 1) == run.text)
                continue; // not the first row of a tick
            ++ticks;
            for (int row = y; row < y + width; ++row)
                QCOMPARE(CountAcross(run.image, true, row, tickStart, tickEnd, run.text),
                         tickEnd - tickStart + 1);
            // The label's ink: the dark pixels left of the tick, within
            // two ascents of it.
            int top = run.image.height();
            int bottom = -1;
            int darkest = 255;
            const int reach = static_cast<int>(2 * ascent);
            for (int row = std::max(0, y - reach);
                 row <= std::min(run.image.height() - 1, y + reach); ++row) {
                for (int x = 0; x < tickStart - 1; ++x) {
                    const int grey = qGray(run.image.pixel(x, row));
                    if (grey < 128 && x > tickStart - 3 * ascent) {
                        top = std::min(top, row);
                        bottom = std::max(bottom, row);
                        darkest = std::min(darkest, grey);
                    }
                }
            }
            QVERIFY2(bottom >= 0, qPrintable(QStringLiteral("no label at row %1").arg(y)));
            QVERIFY2(darkest <= qGray(run.text) + 40, qPrintable(QString::number(darkest)));
            const double tickCentre = y + (width - 1) / 2.0;
            QVERIFY2(
                std::abs((top + bottom) / 2.0 - tickCentre) < ascent / 3,
                qPrintable(
                    QStringLiteral("label rows %1 to %2, tick at %3").arg(top).arg(bottom).arg(y)));
        }
        QVERIFY(ticks >= 5);
    }

    // The ticks of the labels at the axes' ends (t = 0 and 50, x = -16 and
    // 16) lie within the outline's band, flush with its outer edge, never
    // beyond it.
    void ticksAtTheAxisEndsStayWithinTheOutline_data() { AddRatios(); }
    void ticksAtTheAxisEndsStayWithinTheOutline() {
        QFETCH(double, ratio);
        ScaledRun run(ratio);
        run.Render();
        const int margin = 10;
        const QList<int> belowArea = Within(ColumnsOf(run.image, run.area.bottom() + 1, run.text),
                                            run.area.left() - margin, run.area.right() + margin);
        QVERIFY(!belowArea.isEmpty());
        QCOMPARE(belowArea.front(), run.area.left());
        QCOMPARE(belowArea.back(), run.area.right());
        const QList<int> leftOfArea = Within(RowsOf(run.image, run.area.left() - 1, run.text),
                                             run.area.top() - margin, run.area.bottom() + margin);
        QVERIFY(!leftOfArea.isEmpty());
        QCOMPARE(leftOfArea.front(), run.area.top());
        QCOMPARE(leftOfArea.back(), run.area.bottom());
    }

    // Every time tick below the area is as long in device rows as the
    // logical tick is at this scale.
    void timeTicksAreTheRuleScaled_data() { AddRatios(); }
    void timeTicksAreTheRuleScaled() {
        QFETCH(double, ratio);
        ScaledRun run(ratio);
        run.Render();
        const int logicalBelow = run.chart->PlottingArea().bottom() + 1;
        const int tickRule = 4;
        const int expected = static_cast<int>(std::round((logicalBelow + tickRule) * ratio)) -
                             static_cast<int>(std::round(logicalBelow * ratio));
        int ticks = 0;
        for (int x = run.area.left(); x <= run.area.right(); ++x) {
            if (run.image.pixel(x, run.area.bottom() + 1) != run.text)
                continue;
            ++ticks;
            const Runs down =
                RunsDown(run.image, x, run.area.bottom() + 1, run.image.height() - 1, run.text);
            QCOMPARE(down.first, run.area.bottom() + 1);
            QCOMPARE(down.lit.front(), expected);
        }
        QVERIFY(ticks >= 5);
    }

    // No dot of a grid line falls on the outline: its bands stay whole in
    // the text colour, at any size of the chart (a dot's place along a line
    // depends on the line's length).
    void gridLinesLeaveTheOutlineWhole_data() { AddRatios(); }
    void gridLinesLeaveTheOutlineWhole() {
        QFETCH(double, ratio);
        QFETCH(int, width);
        for (int grown = 0; grown < 3 * width; ++grown) {
            ScaledRun run(ratio);
            run.line->SetParentChart(nullptr);
            run.chart->resize(run.chart->width() + grown, run.chart->height() + grown);
            run.owner.resize(run.chart->size());
            run.Render();
            const QRect inside = run.area.adjusted(width, width, -width, -width);
            for (int y = run.area.top(); y <= run.area.bottom(); ++y)
                for (int x = run.area.left(); x <= run.area.right(); ++x)
                    if (!inside.contains(x, y))
                        QVERIFY2(run.image.pixel(x, y) == run.text,
                                 qPrintable(QStringLiteral("outline pixel %1, %2 of a chart grown "
                                                           "by %3")
                                                .arg(x)
                                                .arg(y)
                                                .arg(grown)));
        }
    }

    // With four axes and labels far wider than the margins, the labels on
    // the right end before the chart's last column, which keeps only the
    // background.
    void wideLabelsLeaveTheLastColumnToTheBackground_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("300 %") << 3.0;
    }
    void wideLabelsLeaveTheLastColumnToTheBackground() {
        QFETCH(double, ratio);
        ChartOnItsOwn subject; // no line: four axes
        SetWideDisplacementLabels(*subject.chart);
        const QImage image = Rendered(*subject.chart, ratio);
        const QRgb background = subject.chart->palette().color(QPalette::Window).rgb();
        const int width = subject.chart->width();
        const int first = static_cast<int>(std::round((width - 1) * ratio));
        const int last = static_cast<int>(std::round(width * ratio)) - 1;
        // The labels on the right reach to within a few pixels of it.
        int nearest = -1;
        for (int x = 0; x < first; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != background)
                    nearest = x;
        QVERIFY2(nearest >= first - static_cast<int>(8 * ratio),
                 qPrintable(QString::number(nearest)));
        for (int x = first; x <= last; ++x)
            for (int y = 0; y < image.height(); ++y)
                QVERIFY2(image.pixel(x, y) == background,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    // The widest displacement label sets the left margin: its ink starts
    // one column after the upright axis title's line.
    void widestLeftLabelStartsAfterTheAxisTitle() {
        ChartOnItsOwn subject;
        SetWideDisplacementLabels(*subject.chart);
        const QImage image = Rendered(*subject.chart, 1);
        const QRgb background = subject.chart->palette().color(QPalette::Window).rgb();
        const QRect area = subject.chart->PlottingArea();
        QVERIFY(area.left() > 64); // widened by the labels
        const int titleLeft = 6;
        const int titleEnd =
            titleLeft + subject.chart->fontMetrics().height(); // first column after
        int inkStart = -1;
        for (int x = titleEnd; x < area.left() && inkStart < 0; ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.pixel(x, y) != background) {
                    inkStart = x;
                    break;
                }
        QCOMPARE(inkStart, titleEnd + 1);
    }

    // The chart where it stands in the window, on a 150 % surface, is the
    // chart at the origin shifted by its offset in device pixels.
    void chartInPlaceIsTheChartAtTheOriginShifted() {
        const double ratio = 1.5;
        const QPoint inWindow(345, 1); // beside the left panel, below the frame
        RunState atOrigin;
        const QImage alone = Rendered(*atOrigin.chart, ratio);
        RunState placed;
        placed.owner.resize(inWindow.x() + placed.chart->width() + 2,
                            inWindow.y() + placed.chart->height() + 2);
        placed.chart->move(inWindow);
        const QImage whole = Rendered(placed.owner, ratio);
        const QPoint offset(static_cast<int>(std::round(inWindow.x() * ratio)),
                            static_cast<int>(std::round(inWindow.y() * ratio)));
        QCOMPARE(whole.copy(QRect(offset, alone.size())), alone);
    }

    // A centred text has drawText's pixels at any scale: its left edge is
    // half the room left over, not that half cut to a whole pixel.
    void centredTextIsWhereDrawTextPutsIt_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("box");
        QTest::newRow("150 %, odd room") << 1.5 << QRect(3, 2, 101, 20);
        QTest::newRow("150 %, even room") << 1.5 << QRect(4, 5, 100, 20);
        QTest::newRow("200 %, odd room") << 2.0 << QRect(1, 1, 117, 20);
        QTest::newRow("125 %, odd room") << 1.25 << QRect(0, 3, 95, 20);
    }
    void centredTextIsWhereDrawTextPutsIt() {
        QFETCH(double, ratio);
        QFETCH(QRect, box);
        const QString text = QStringLiteral("x [m]");
        const auto drawn = [&](bool centred) {
            QImage image(QSize(std::lround(130 * ratio), std::lround(30 * ratio)),
                         QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(WindowFont());
            if (centred) {
                CentredText(text).Draw(painter, box);
            } else {
                painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
            }
            return image;
        };
        QCOMPARE(drawn(true), drawn(false));
    }
};

QTEST_MAIN(ChartScaleTest)
#include "chart_scale_test.moc"
