// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Passes per second of a real run in the real window (offscreen platform, no
// pause): over the first 2,000 passes of a run, and over 2,000 passes of a
// run whose line already holds 10^6 points, all in the time axis's range.
// The second run's line is filled with 10^6 earlier points (t up to 0) when
// it is created; once its own t passes 50 s the automatic time axis spans
// them all. The two kinds of run take turns, three times each, and each rate
// is the median of its three, since this machine's speed drifts within
// seconds. Prints both rates, the memory per plotted point and, last, their
// ratio.
#include "process_memory.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long kPrefilledPoints = 1000000;
constexpr long kMeasuredPasses = 2000;
constexpr int kRounds = 3;

// The window, with the option of creating the run's line already full.
class BenchWindow : public TForm1 {
public:
    long prefill = 0;
    TFastLineSeries* CreateRunLine(TColor color) override {
        TFastLineSeries* line = TForm1::CreateRunLine(color);
        for (long i = prefill; i > 0; --i) {
            const double t = -0.05 * static_cast<double>(i - 1);
            AppendPoint(line, t, 15 * std::cos(t));
        }
        return line;
    }
};

// Runs until `to` passes, timing from pass `from`; passes per second.
double PassesPerSecond(BenchWindow& window, long from, long to) {
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        const long passes =
            static_cast<long>(window.Chart1->SeriesList().back()->points().size()) - window.prefill;
        if (passes == from)
            clock.start();
        if (passes >= to) {
            probe.stop();
            window.Button2Click();
        }
    });
    probe.start();
    window.Button1Click();
    return static_cast<double>(to - from) / (clock.nsecsElapsed() * 1e-9);
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    // A few passes first, so that fonts, glyphs and the picture's surface are
    // made before anything is timed.
    PassesPerSecond(window, 1, 50);

    std::vector<double> firsts;
    std::vector<double> afters;
    double bytesPerPoint = 0;
    for (int round = 1; round <= kRounds; ++round) {
        window.Button3Click();
        window.prefill = 0;
        firsts.push_back(PassesPerSecond(window, 1, 1 + kMeasuredPasses));

        window.Button3Click();
        const long residentBefore = StatusKilobytes("VmRSS:");
        window.prefill = kPrefilledPoints;
        // From the first pass after the time axis turns automatic (t > 50 s).
        afters.push_back(PassesPerSecond(window, 1002, 1002 + kMeasuredPasses));
        const auto points = window.Chart1->SeriesList().back()->points().size();
        bytesPerPoint = (StatusKilobytes("VmHWM:") - residentBefore) * 1024.0 / points;
        std::printf("round %d: first %ld passes %.0f/s, with %ld points on the line %.0f/s\n",
                    round, kMeasuredPasses, firsts.back(), kPrefilledPoints, afters.back());
    }
    const double first = Median(firsts);
    const double after = Median(afters);
    std::printf("passes per second, first %ld passes: %.0f\n", kMeasuredPasses, first);
    std::printf("passes per second with %ld points on the line: %.0f\n", kPrefilledPoints, after);
    std::printf("peak memory per plotted point: %.1f bytes\n", bytesPerPoint);
    std::printf("passrate after_1e6/first = %.2f\n", after / first);
    return 0;
}
