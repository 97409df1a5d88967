// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Passes per second of a real run in the real window (offscreen platform, no
// pause): over the first 2,000 passes of a run, and over 2,000 passes of a
// run whose line already holds 10^6 points, all in the time axis's range.
// The second run's line is filled with 10^6 earlier points (t up to 0) when
// it is created; once its own t passes 50 s the automatic time axis spans
// them all. That run's frames show a band where the first run's show a thin
// wave, so their ratio weighs the picture as much as the number of points.
// The number of points alone is weighed by two runs whose lines hold the
// same curve over the same time, 50 s before the run, once as 10^6 points
// and once as 10^3: their frames show the same curve on the same axes, and
// differ only where a steep stretch's pixels fall in a neighbouring column
// (the count is printed). The kinds of run take turns, nine times each, and
// each rate is the median of its nine, since this machine's speed drifts by
// a third within seconds. For the same reason the two same-picture runs run
// in child processes (this program with --same-picture) that take turns in
// bursts (turn_taking.h): ten bursts of 200 passes each, each after 20
// untimed passes that warm the caches the other run used, so that the
// bursts of one stretch of both runs come within a fraction of a second of
// each other; their ratio is the median of nine such rounds' ratios.
// All on the processor the bench starts on. Prints the rates, the memory
// per plotted point and, last, the two ratios.
#include "bench_window.h"
#include "median.h"
#include "offscreen_screen.h"
#include "one_processor.h"
#include "process_memory.h"
#include "turn_taking.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kPrefilledPoints = 1000000;
constexpr long kFewPrefilledPoints = 1000;
constexpr double kStep = 0.05;
constexpr long kMeasuredPasses = 2000;
constexpr int kRounds = 9;
constexpr long kBurst = 200;
constexpr long kSettle = 20; // untimed passes at the start of each burst
// From the first pass after the time axis turns automatic (t > 50 s).
constexpr long kAutomaticFrom = 1002;

long DifferingPixels(const QImage& a, const QImage& b) {
    long count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A run of the time axis's second range, its line prefilled with `count`
// points spread evenly over the same 50 s before the run, timed in bursts
// when the bench says; the chart's last frame is saved to `picture`.
int SamePictureChild(int argc, char* argv[], long count, const char* picture) {
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    PassesPerSecond(window, 1, 50); // fonts, glyphs and surfaces made first
    window.Button3Click();
    window.prefill = count;
    window.prefillStep = kStep * (kFewPrefilledPoints - 1) / static_cast<double>(count - 1);
    std::printf("%ld points\n", count);
    std::fflush(stdout);
    PassesInBursts(window, kAutomaticFrom, kMeasuredPasses / kBurst, kSettle, kBurst, WaitForTurn,
                   ReportBurst);
    return window.Chart1->grab().toImage().save(QString::fromLocal8Bit(picture)) ? 0 : 1;
}

struct SamePictureRound {
    double manyRate;
    double fewRate;
    long differingPixels;
    long long pixels;
};

// The runs from 10^6 and from 10^3 points, taking turns in bursts, the one
// and then the other first.
SamePictureRound SamePictureRates(const char* program) {
    QTemporaryDir pictures;
    const QString manyPicture = pictures.filePath(QStringLiteral("many.png"));
    const QString fewPicture = pictures.filePath(QStringLiteral("few.png"));
    const auto child = [&](long count, const QString& picture, const char* name) {
        return std::make_unique<TurnTakingChild>(
            QString::fromLocal8Bit(program),
            QStringList{QStringLiteral("--same-picture"), QString::number(count), picture},
            QProcessEnvironment::systemEnvironment(), name);
    };
    std::vector<std::unique_ptr<TurnTakingChild>> children;
    children.push_back(child(kPrefilledPoints, manyPicture, "from 10^6 points"));
    children.push_back(child(kFewPrefilledPoints, fewPicture, "from 10^3 points"));
    for (const auto& each : children)
        each->FirstLine();
    const std::vector<double> seconds = TakeTurns(children, kMeasuredPasses / kBurst);
    const QImage a(manyPicture);
    const QImage b(fewPicture);
    return {kMeasuredPasses / seconds[0], kMeasuredPasses / seconds[1], DifferingPixels(a, b),
            static_cast<long long>(a.width()) * a.height()};
}

} // namespace

int main(int argc, char* argv[]) {
    StayOnThisProcessor(); // the children too
    UseOffscreenTestScreen();
    if (argc > 3 && std::strcmp(argv[1], "--same-picture") == 0)
        return SamePictureChild(argc, argv, std::atol(argv[2]), argv[3]);
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    // A few passes first, so that fonts, glyphs and the picture's surface are
    // made before anything is timed.
    PassesPerSecond(window, 1, 50);

    std::vector<double> firsts;
    std::vector<double> afters;
    std::vector<double> samePictureMany;
    std::vector<double> samePictureFew;
    std::vector<double> samePictureRatios;
    double bytesPerPoint = 0;
    // A run of the time axis's second range, its line prefilled with `count`
    // points spaced `step` apart.
    const auto prefilledRun = [&](long count, double step) {
        window.Button3Click();
        window.prefill = count;
        window.prefillStep = step;
        return PassesPerSecond(window, kAutomaticFrom, kAutomaticFrom + kMeasuredPasses);
    };
    for (int round = 1; round <= kRounds; ++round) {
        window.Button3Click();
        window.prefill = 0;
        window.prefillStep = kStep;
        firsts.push_back(PassesPerSecond(window, 1, 1 + kMeasuredPasses));

        window.Button3Click();
        const long residentBefore = ResidentKilobytes();
        afters.push_back(prefilledRun(kPrefilledPoints, kStep));
        // The process's peak is its first run with 10^6 points; later runs
        // find a heap already grown.
        if (round == 1) {
            const auto points = window.Chart1->SeriesList().back()->points().size();
            bytesPerPoint = (PeakResidentKilobytes() - residentBefore) * 1024.0 / points;
        }

        // The same 50 s of the curve, densely and sparsely, in two children.
        window.Button3Click();
        const SamePictureRound same = SamePictureRates(argv[0]);
        samePictureMany.push_back(same.manyRate);
        samePictureFew.push_back(same.fewRate);
        samePictureRatios.push_back(same.manyRate / same.fewRate);
        std::printf("round %d: first %ld passes %.0f/s, with %ld points on the line %.0f/s, "
                    "same picture from %ld points %.0f/s, from %ld points %.0f/s "
                    "(last frames differ in %ld of %lld pixels)\n",
                    round, kMeasuredPasses, firsts.back(), kPrefilledPoints, afters.back(),
                    kPrefilledPoints, same.manyRate, kFewPrefilledPoints, same.fewRate,
                    same.differingPixels, same.pixels);
        std::fflush(stdout);
    }
    const double first = Median(firsts);
    const double after = Median(afters);
    std::printf("passes per second, first %ld passes: %.0f\n", kMeasuredPasses, first);
    std::printf("passes per second with %ld points on the line: %.0f\n", kPrefilledPoints, after);
    std::printf("peak memory per plotted point: %.1f bytes\n", bytesPerPoint);
    std::printf("passes per second, same picture from %ld points: %.0f, from %ld points: %.0f\n",
                kPrefilledPoints, Median(samePictureMany), kFewPrefilledPoints,
                Median(samePictureFew));
    std::printf("passrate after_1e6/first = %.2f\n", after / first);
    std::printf("passrate same_picture_1e6/1e3 = %.2f\n", Median(samePictureRatios));
    return 0;
}
