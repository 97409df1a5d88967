// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of "append one point, then repaint" for one line of x = 15 cos t,
// t = 0.05 i, on a 753 × 690 chart with an automatic time axis: our chart at
// 10^3 to 10^7 points, QtCharts and QCustomPlot (comparison only, the program
// never links them) up to 10^6. Then, at 10^6 points, the cost of the frame:
// a full repaint against a repaint of the same lines alone, same widget,
// same data, taking turns. Prints the table and, last, the five ratios.
#include "median.h"
#include "tchart.h"
#include "tfast_line_series.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 753;
constexpr int kHeight = 690;

double T(long i) {
    return 0.05 * static_cast<double>(i);
}
double X(long i) {
    return 15 * std::cos(T(i));
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// One chart under test: fills in n points, then appends one and repaints.
struct Subject {
    virtual ~Subject() = default;
    virtual void AppendAndRepaint(long i, QImage& target) = 0;
};

// Our chart, repainting either in full or only its lines (with the
// widget's background, which every repaint has).
class FrameSwitchChart : public TChart {
public:
    using TChart::TChart;
    bool withFrame = true;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (withFrame) {
            TChart::paintEvent(event);
            return;
        }
        ApplyAutomaticRanges();
        QPainter painter(this);
        DrawLines(painter, PlottingArea());
    }
};

struct Ours : Subject {
    QWidget owner;
    FrameSwitchChart chart{&owner};
    TFastLineSeries* line = new TFastLineSeries(&owner);
    explicit Ours(long n) {
        chart.resize(kWidth, kHeight);
        line->SetSeriesColor(0x0000FF);
        line->SetParentChart(&chart);
        chart.LeftAxis().SetAutomatic(false);
        chart.LeftAxis().SetRange(-16, 16);
        for (long i = 1; i <= n; ++i)
            line->AddXY(T(i), X(i));
    }
    void AppendAndRepaint(long i, QImage& target) override {
        line->AddXY(T(i), X(i));
        chart.render(&target);
    }
};

struct QtChartsSubject : Subject {
    QChartView view;
    QLineSeries* series = new QLineSeries;
    QValueAxis* axisX = new QValueAxis;
    QValueAxis* axisY = new QValueAxis;
    explicit QtChartsSubject(long n) {
        view.resize(kWidth, kHeight);
        QList<QPointF> points;
        points.reserve(n);
        for (long i = 1; i <= n; ++i)
            points.append({T(i), X(i)});
        series->replace(points);
        view.chart()->addSeries(series);
        view.chart()->legend()->hide();
        view.chart()->addAxis(axisX, Qt::AlignBottom);
        view.chart()->addAxis(axisY, Qt::AlignLeft);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        axisY->setRange(-16, 16);
    }
    void AppendAndRepaint(long i, QImage& target) override {
        series->append(T(i), X(i));
        axisX->setRange(T(1), T(i)); // the automatic time axis
        QCoreApplication::processEvents();
        static_cast<QWidget&>(view).render(&target);
    }
};

struct QCustomPlotSubject : Subject {
    QCustomPlot plot;
    QCPGraph* graph = plot.addGraph();
    explicit QCustomPlotSubject(long n) {
        plot.resize(kWidth, kHeight);
        QVector<double> ts(n);
        QVector<double> xs(n);
        for (long i = 1; i <= n; ++i) {
            ts[i - 1] = T(i);
            xs[i - 1] = X(i);
        }
        graph->setData(ts, xs, true);
        plot.yAxis->setRange(-16, 16);
    }
    void AppendAndRepaint(long i, QImage& target) override {
        graph->addData(T(i), X(i));
        plot.xAxis->setRange(T(1), T(i));
        plot.replot();
        plot.render(&target);
    }
};

// Median seconds per frame, over at least 5 frames and about a second.
double MedianFrameSeconds(Subject& subject, long n) {
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    QElapsedTimer total;
    total.start();
    long i = n;
    subject.AppendAndRepaint(++i, target); // warm-up
    while (frames.size() < 5 || (total.elapsed() < 1000 && frames.size() < 200)) {
        QElapsedTimer frame;
        frame.start();
        subject.AppendAndRepaint(++i, target);
        frames.push_back(frame.nsecsElapsed() * 1e-9);
    }
    return Median(std::move(frames));
}

// Median seconds of a full repaint and of a repaint of the lines alone, at
// `n` points, the two taking turns over about two seconds.
std::pair<double, double> FrameAndLinesSeconds(long n) {
    Ours ours(n);
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> full;
    std::vector<double> linesOnly;
    QElapsedTimer total;
    total.start();
    for (int round = 0; round < 5 || (total.elapsed() < 2000 && round < 1000); ++round) {
        for (const bool withFrame : {true, false}) {
            ours.chart.withFrame = withFrame;
            QElapsedTimer frame;
            frame.start();
            ours.chart.render(&target);
            (withFrame ? full : linesOnly).push_back(frame.nsecsElapsed() * 1e-9);
        }
    }
    return {Median(std::move(full)), Median(std::move(linesOnly))};
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::vector<long> sizes{1000, 10000, 100000, 1000000, 10000000};
    std::map<std::string, std::map<long, double>> seconds;
    double bytesPerPoint = 0;

    std::printf("%-12s %12s %14s\n", "chart", "points", "ms per frame");
    const auto measure = [&](const std::string& name, long n,
                             const std::function<Subject*()>& make) {
        const long before = ResidentBytes();
        std::unique_ptr<Subject> subject(make());
        if (name == "ours" && n == 10000000)
            bytesPerPoint = double(ResidentBytes() - before) / n;
        seconds[name][n] = MedianFrameSeconds(*subject, n);
        std::printf("%-12s %12ld %14.3f\n", name.c_str(), n, seconds[name][n] * 1e3);
        std::fflush(stdout);
    };
    for (long n : sizes)
        measure("ours", n, [n] { return new Ours(n); });
    for (long n : sizes) {
        if (n > 1000000)
            break;
        measure("qcustomplot", n, [n] { return new QCustomPlotSubject(n); });
    }
    for (long n : sizes) {
        if (n > 1000000)
            break;
        measure("qtcharts", n, [n] { return new QtChartsSubject(n); });
    }

    const auto [full, linesOnly] = FrameAndLinesSeconds(1000000);
    std::printf("%-12s %12ld %14.3f\n", "full", 1000000L, full * 1e3);
    std::printf("%-12s %12ld %14.3f\n", "lines only", 1000000L, linesOnly * 1e3);

    std::printf("flatness ours_1e7/ours_1e3 = %.2f\n",
                seconds["ours"][10000000] / seconds["ours"][1000]);
    std::printf("speedup qcustomplot_1e6/ours_1e6 = %.1f\n",
                seconds["qcustomplot"][1000000] / seconds["ours"][1000000]);
    std::printf("speedup qtcharts_1e6/ours_1e6 = %.1f\n",
                seconds["qtcharts"][1000000] / seconds["ours"][1000000]);
    std::printf("memory bytes_per_point_1e7 = %.1f\n", bytesPerPoint);
    std::printf("frame chart_full_1e6/lines_only_1e6 = %.2f\n", full / linesOnly);
    return 0;
}
