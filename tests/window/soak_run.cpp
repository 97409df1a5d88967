// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A long session as a restless student would have it: runs started,
// stopped, cleared and nested, check boxes toggled and bad inputs typed at
// random moments, in the real window on the offscreen platform. Prints the
// resident memory at the start and the end, the memory per plotted point,
// and the heap left in use after the last Clear against before the session;
// fails if the window stops handling events or a Clear leaves a line alive
// or any of the lines' points in memory. The heap is not judged: what it
// keeps besides the lines (the chart's drawing buffers, sized by the longest
// line drawn, font and text caches, freed blocks malloc holds for reuse)
// depends on the session's course.
//
//   soak_run [passes] [seed]
#include "line_aligned_allocator.h"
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

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The lines still alive, as the window owns them, and the bytes that all
// lines' points and summaries hold, counted by their allocator: right after
// a Clear both are 0, whatever else the session left on the heap.
struct LinesAlive {
    long count = 0;
    std::size_t bytes = 0;
};

LinesAlive LinesOf(const TForm1& form) {
    LinesAlive lines;
    for (const QObject* child : form.findChildren<const QObject*>())
        lines.count += dynamic_cast<const TFastLineSeries*>(child) != nullptr;
    lines.bytes = LineAlignedBytesHeld();
    return lines;
}

} // namespace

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

    // Every Clear of the session, nested in a run or not, is checked at
    // once, so that a Clear that keeps a line fails the soak whenever it
    // happens; the first such Clear is reported.
    long clears = 0;
    std::size_t bytesGivenBack = 0;
    std::string clearFault;
    const auto clear = [&] {
        const std::size_t before = LineAlignedBytesHeld();
        form.Button3Click();
        ++clears;
        const LinesAlive left = LinesOf(form);
        bytesGivenBack += before - std::min(before, left.bytes);
        if ((left.count != 0 || left.bytes != 0) && clearFault.empty())
            clearFault = "Clear number " + std::to_string(clears) + ", after " +
                         std::to_string(pass) + " passes, left " + std::to_string(left.count) +
                         " lines alive and " + std::to_string(left.bytes) +
                         " bytes of points (expected 0 and 0, " + std::to_string(before) +
                         " bytes before it)";
    };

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
            clear();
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
            clear();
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

    const std::size_t linesHeld = LineAlignedBytesHeld();
    clear();
    std::printf("the lines' points before the last Clear: %zu bytes, after it: %zu bytes\n",
                linesHeld, LineAlignedBytesHeld());
    std::printf("heap in use after the last Clear, against the start: %+ld bytes (not judged)\n",
                HeapInUse() - heapStart);
    std::printf("Clears: %ld, the lines' points they gave back: %zu bytes\n", clears,
                bytesGivenBack);
    if (!clearFault.empty()) {
        std::printf("FAIL: Clear did not give the lines' memory back: %s\n", clearFault.c_str());
        return 1;
    }
    if (bytesGivenBack == 0) {
        std::printf("FAIL: no Clear had points to give back, so none was checked\n");
        return 1;
    }
    return 0;
}
