// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Passes per second of the window's own run at the screen scales people use,
// against scale 1. The scale of a process is fixed when it starts, so each
// scale runs in a child process (this program with --child) given its
// QT_SCALE_FACTOR. This machine's speed drifts by a third within seconds, so
// the four runs take turns in bursts (turn_taking.h): a round times the
// same 2,000 passes of a run at every scale, in ten bursts of 200 passes,
// each after 20 untimed ones that warm the caches the other runs used; the
// bursts of one stretch of the run at the four scales come within a
// fraction of a second of each other. Each ratio is the median of nine
// rounds' ratios to scale 1. The screen holds the whole window at every
// scale; a window fitted smaller would do less work per pass, so a child
// whose window differs from scale 1's ends the bench. All children run on
// the processor the bench starts on.
//
// The timed ratios swing with the machine's load, so the bench first counts
// the instructions of a pass at each scale with callgrind: two runs of the
// window at each scale, of 200 and 1,200 passes, whose difference is the
// work of 1,000 passes net of the start-up; the ratio is scale 1's count
// over the scale's. Prints `scale instructions_S/1 = R` for each S, then
// each round's rates and, last, `scale passrate_S/1 = R` for each S.
#include "bench_window.h"
#include "callgrind_count.h"
#include "median.h"
#include "offscreen_screen.h"
#include "one_processor.h"
#include "turn_taking.h"

#include <QApplication>
#include <QSize>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr long kPasses = 2000;
constexpr long kBurst = 200;
constexpr long kSettle = 20; // untimed passes at the start of each burst
constexpr int kRounds = 9;
const char* const kScales[] = {"1", "1.25", "1.5", "2"};
constexpr int kScaleCount = static_cast<int>(std::size(kScales));
constexpr long kCountedShort = 200;
constexpr long kCountedLong = 1200;

QProcessEnvironment EnvironmentAtScale(const char* scale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    return environment;
}

// A run of `passes` passes, after the same start as a timed child's, for
// callgrind to count.
int CountedChild(int argc, char* argv[], long passes) {
    UseOffscreenTestScreen();
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    PassesPerSecond(window, 1, 50);
    window.Button3Click();
    PassesPerSecond(window, 1, passes);
    return 0;
}

// Prints the ratios of the instructions of a pass; false where callgrind
// could not count them.
bool PrintInstructionRatios(const QString& program) {
    CallgrindRuns runs;
    for (const char* scale : kScales)
        for (const long passes : {kCountedShort, kCountedLong})
            runs.Start(program, {QStringLiteral("--count"), QString::number(passes)},
                       EnvironmentAtScale(scale));
    const std::vector<long long> counts = runs.Instructions();
    if (counts.size() != 2 * std::size(kScales)) {
        std::fprintf(stderr, "callgrind (valgrind) could not count the passes' instructions\n");
        return false;
    }
    std::vector<double> perPass;
    for (int i = 0; i < kScaleCount; ++i) {
        perPass.push_back(static_cast<double>(counts[2 * i + 1] - counts[2 * i]) /
                          static_cast<double>(kCountedLong - kCountedShort));
        std::printf("scale %s: %.0f instructions a pass\n", kScales[i], perPass.back());
    }
    for (int i = 1; i < kScaleCount; ++i)
        std::printf("scale instructions_%s/1 = %.2f\n", kScales[i], perPass[0] / perPass[i]);
    std::fflush(stdout);
    return true;
}

// One run of the window at the scale the environment gives: its size first,
// then its first passes in bursts, each when the bench says.
int Child(int argc, char* argv[]) {
    UseOffscreenTestScreen();
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();
    PassesPerSecond(window, 1, 50); // fonts, glyphs and surfaces made first
    window.Button3Click();
    std::printf("%d %d\n", window.width(), window.height());
    std::fflush(stdout);
    PassesInBursts(window, 1, kPasses / kBurst, kSettle, kBurst, WaitForTurn, ReportBurst);
    return 0;
}

QSize SizeOf(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    return fields.size() == 2 ? QSize(fields[0].toInt(), fields[1].toInt()) : QSize();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--count") == 0)
        return CountedChild(argc, argv, std::atol(argv[2]));
    // Counted first and all at once: the count does not depend on the load.
    if (!PrintInstructionRatios(QString::fromLocal8Bit(argv[0])))
        return 1;
    StayOnThisProcessor(); // the children too
    std::map<std::string, std::vector<double>> ratios;
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<std::unique_ptr<TurnTakingChild>> children;
        for (const char* scale : kScales) {
            children.push_back(std::make_unique<TurnTakingChild>(
                QString::fromLocal8Bit(argv[0]), QStringList{QStringLiteral("--child")},
                EnvironmentAtScale(scale), scale));
        }
        QSize whole;
        for (int i = 0; i < kScaleCount; ++i) {
            const QSize size = SizeOf(children[i]->FirstLine());
            if (whole.isEmpty())
                whole = size;
            if (size != whole) {
                std::fprintf(stderr, "at scale %s the window is %d x %d, not %d x %d\n", kScales[i],
                             size.width(), size.height(), whole.width(), whole.height());
                return 1;
            }
        }
        const std::vector<double> seconds = TakeTurns(children, kPasses / kBurst);
        std::printf("round %d:", round);
        for (int i = 0; i < kScaleCount; ++i) {
            std::printf(" scale %s %.0f/s", kScales[i], kPasses / seconds[i]);
            ratios[kScales[i]].push_back(seconds[0] / seconds[i]);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (const char* scale : kScales)
        if (std::strcmp(scale, "1") != 0)
            std::printf("scale passrate_%s/1 = %.2f\n", scale, Median(ratios[scale]));
    return 0;
}
