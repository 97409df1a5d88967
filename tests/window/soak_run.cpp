// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A long session as a restless student would have it: runs started,
// stopped, cleared and nested, check boxes toggled and bad inputs typed at
// random moments, in the real window on the offscreen platform. Prints the
// resident memory at the start and the end, the memory per plotted point,
// and the heap left in use after the last Clear against before the session;
// fails if the window stops handling events or Clear does not give the
// lines' memory back.
//
//   soak_run [passes] [seed]
#include "offscreen_screen.h"
#include "process_memory.h"
#include "stall_watchdog.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {} // namespace

int main(int argc, char* argv[]) {
    UseOffscreenTestScreen();
    QApplication application(argc, argv);
    const StallWatchdog watchdog; // a fault that hangs fails in seconds
    const long passes = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937 random(argc > 2 ? std::atoi(argv[2]) : 1);
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };

    TForm1 form;
    long failures = 0;
    form.SetFailureDisplay([&](const QString&, const QString&) { ++failures; });
    form.show();

    // One short run and a Clear first, so that the picture and the chart
    // have made what they keep for good.
    QTimer::singleShot(0, &form, [&] { form.Button2Click(); });
    form.Button1Click();
    form.Button3Click();
    long pass = 0;
    const long residentStart = ResidentKilobytes();
    const long heapStart = HeapInUse();

    long plotted = 0;
    long peakPlotted = 0;
    // One driver per level of nesting: a timer does not fire again while its
    // own slot runs, so a run nested in that slot needs the next one.
    constexpr int kMaxDepth = 8;
    std::vector<std::unique_ptr<QTimer>> drivers;
    std::function<void(int)> onPass = [&](int depth) {
        ++pass;
        if (chance(0.02))
            form.CheckBox2->click();
        if (form.CheckBox1->isChecked() || chance(0.0005))
            form.CheckBox1->click(); // slow motion for one pass now and then
        if (!chance(0.001))
            return;
        form.Button2Click();
        if (chance(0.3) && depth + 1 < kMaxDepth) {
            if (chance(0.2))
                form.Edit5->setText(QStringLiteral("1..5"));
            drivers[depth + 1]->start();
            form.Button1Click(); // a run nested in this event pass
            drivers[depth + 1]->stop();
            form.Edit5->setText(QStringLiteral("1"));
            form.Button2Click(); // in case the nested Start failed
        } else if (chance(0.3)) {
            form.Button3Click();
        }
    };
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        drivers.push_back(std::make_unique<QTimer>());
        drivers.back()->setInterval(0);
        QObject::connect(drivers.back().get(), &QTimer::timeout, &form,
                         [&onPass, depth] { onPass(depth); });
    }
    drivers[0]->start();
    // A Start makes event passes unless it fails at once; many Starts in a
    // row that make none mean that the runs no longer go, and end the soak.
    constexpr int kStartsWithoutPasses = 1000;
    int startsWithoutPasses = 0;
    while (pass < passes) {
        if (startsWithoutPasses == kStartsWithoutPasses) {
            std::printf("FAIL: %d Starts in a row made no event pass, after %ld passes\n",
                        startsWithoutPasses, pass);
            return 1;
        }
        const long passBefore = pass;
        if (chance(0.3))
            form.Button3Click();
        form.Edit4->setText(chance(0.05) ? QStringLiteral("abc") : QStringLiteral("15"));
        form.Button1Click();
        form.Button2Click(); // after a failed Start
        long points = 0;
        for (const TFastLineSeries* line : form.Chart1->SeriesList())
            points += static_cast<long>(line->points().size());
        peakPlotted = std::max(peakPlotted, points);
        plotted = points;
        startsWithoutPasses = pass == passBefore ? startsWithoutPasses + 1 : 0;
    }
    drivers[0]->stop();
    const long residentEnd = ResidentKilobytes();
    std::printf("passes: %ld, failures shown: %ld\n", pass, failures);
    std::printf("resident memory at start: %ld KiB, at end: %ld KiB\n", residentStart, residentEnd);
    std::printf("points on the plot at the end: %ld, at most: %ld\n", plotted, peakPlotted);
    if (plotted > 0)
        std::printf("heap per plotted point: %.1f bytes\n",
                    double(HeapInUse() - heapStart) / static_cast<double>(plotted));

    form.Button3Click();
    const long heapLeft = HeapInUse() - heapStart;
    std::printf("heap in use after the last Clear, against the start: %+ld bytes\n", heapLeft);
    constexpr long kAllowance = 256 * 1024; // caches of fonts and styles, not lines
    if (heapLeft > kAllowance) {
        std::printf("FAIL: Clear did not give the lines' memory back\n");
        return 1;
    }
    return 0;
}
