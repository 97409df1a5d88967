// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Passes per second of the window's own run at the screen scales people use,
// against scale 1. The scale of a process is fixed when it starts, so each
// measurement is a child process (this program with --child) given its
// QT_SCALE_FACTOR; the scales take turns, five rounds of them, since this
// machine's speed drifts within seconds, and each ratio is the median of the
// rounds' ratios to the same round's scale 1. The screen holds the whole
// window at every scale; a window fitted smaller would do less work per
// pass, so a child whose window differs from scale 1's ends the bench. All
// children run on the processor the bench starts on.
// Prints each round's rates and, last, `scale passrate_S/1 = R` for each S.
#include "bench_window.h"
#include "offscreen_screen.h"
#include "one_processor.h"

#include <QApplication>
#include <QProcess>
#include <QSize>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr long kPasses = 2000;
constexpr int kRounds = 5;
const char* const kScales[] = {"1", "1.25", "1.5", "2"};

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One run of the window at the scale the environment gives.
int Child(int argc, char* argv[]) {
    UseOffscreenTestScreen();
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    PassesPerSecond(window, 1, 50); // fonts, glyphs and surfaces made first
    window.Button3Click();
    const double rate = PassesPerSecond(window, 1, 1 + kPasses);
    std::printf("%.1f %d %d\n", rate, window.width(), window.height());
    return 0;
}

struct Measured {
    double rate;
    QSize window;
};

Measured RateAtScale(const char* program, const char* scale) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    child.setProcessEnvironment(environment);
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--child")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the run at scale %s failed\n", scale);
        std::exit(1);
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 3) {
        std::fprintf(stderr, "the run at scale %s printed no rate\n", scale);
        std::exit(1);
    }
    return {fields[0].toDouble(), QSize(fields[1].toInt(), fields[2].toInt())};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv);
    StayOnThisProcessor(); // the children too
    std::map<std::string, std::vector<double>> ratios;
    for (int round = 1; round <= kRounds; ++round) {
        std::map<std::string, double> rates;
        std::printf("round %d:", round);
        QSize whole;
        for (const char* scale : kScales) {
            const Measured measured = RateAtScale(argv[0], scale);
            if (whole.isEmpty())
                whole = measured.window;
            if (measured.window != whole) {
                std::fprintf(stderr, "at scale %s the window is %d x %d, not %d x %d\n", scale,
                             measured.window.width(), measured.window.height(), whole.width(),
                             whole.height());
                return 1;
            }
            rates[scale] = measured.rate;
            std::printf(" scale %s %.0f/s", scale, rates[scale]);
        }
        std::printf("\n");
        std::fflush(stdout);
        for (const char* scale : kScales)
            ratios[scale].push_back(rates[scale] / rates["1"]);
    }
    for (const char* scale : kScales)
        if (std::strcmp(scale, "1") != 0)
            std::printf("scale passrate_%s/1 = %.2f\n", scale, Median(ratios[scale]));
    return 0;
}
