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
// (the count is printed). The kinds of run take turns, five times each, and
// each rate is the median of its five, since this machine's speed drifts
// within seconds; the two same-picture runs follow each other, in turns
// first and second, and their ratio is the median of the rounds' ratios.
// All on the processor the bench starts on. Prints the rates, the memory
// per plotted point and, last, the two ratios.
#include "bench_window.h"
#include "offscreen_screen.h"
#include "one_processor.h"
#include "process_memory.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long kPrefilledPoints = 1000000;
constexpr long kFewPrefilledPoints = 1000;
constexpr double kStep = 0.05;
constexpr long kMeasuredPasses = 2000;
constexpr int kRounds = 5;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

long DifferingPixels(const QImage& a, const QImage& b) {
    long count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

int main(int argc, char* argv[]) {
    StayOnThisProcessor();
    UseOffscreenTestScreen();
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
        // From the first pass after the time axis turns automatic (t > 50 s).
        return PassesPerSecond(window, 1002, 1002 + kMeasuredPasses);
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

        // The same 50 s of the curve, densely and sparsely.
        const double span = kStep * (kFewPrefilledPoints - 1);
        const auto many = [&] {
            samePictureMany.push_back(
                prefilledRun(kPrefilledPoints, span / (kPrefilledPoints - 1)));
            return window.Chart1->grab().toImage();
        };
        const auto few = [&] {
            samePictureFew.push_back(prefilledRun(kFewPrefilledPoints, kStep));
            return window.Chart1->grab().toImage();
        };
        QImage manyPicture;
        QImage fewPicture;
        if (round % 2 == 1) {
            manyPicture = many();
            fewPicture = few();
        } else {
            fewPicture = few();
            manyPicture = many();
        }
        samePictureRatios.push_back(samePictureMany.back() / samePictureFew.back());
        std::printf("round %d: first %ld passes %.0f/s, with %ld points on the line %.0f/s, "
                    "same picture from %ld points %.0f/s, from %ld points %.0f/s "
                    "(last frames differ in %ld of %lld pixels)\n",
                    round, kMeasuredPasses, firsts.back(), kPrefilledPoints, afters.back(),
                    kPrefilledPoints, samePictureMany.back(), kFewPrefilledPoints,
                    samePictureFew.back(), DifferingPixels(manyPicture, fewPicture),
                    static_cast<long long>(manyPicture.width()) * manyPicture.height());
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
