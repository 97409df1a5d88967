// Passes per second of a real run in the real window (offscreen platform, no
// pause): over the first 2,000 passes of a run, and over 2,000 passes of a
// run whose line already holds 10^6 points, all in the time axis's range.
// The second run's line is filled with 10^6 earlier points (t up to 0) when
// it is created; once its own t passes 50 s the automatic time axis spans
// them all. Prints both rates, the memory per plotted point and, last, their
// ratio.
#include "tfast_line_series.h"
#include "tchart.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr long kPrefilledPoints = 1000000;
constexpr long kMeasuredPasses = 2000;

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

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Runs until `to` passes, timing from pass `from`; passes per second.
double PassesPerSecond(BenchWindow& window, long from, long to) {
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        const long passes =
            static_cast<long>(window.Chart1->SeriesList().back()->points().size()) -
            window.prefill;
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

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchWindow window;
    window.show();

    const double first = PassesPerSecond(window, 1, 1 + kMeasuredPasses);
    std::printf("passes per second, first %ld passes: %.0f\n", kMeasuredPasses, first);

    window.Button3Click();
    const long residentBefore = StatusKilobytes("VmRSS:");
    window.prefill = kPrefilledPoints;
    // From the first pass after the time axis turns automatic (t > 50 s).
    const double after = PassesPerSecond(window, 1002, 1002 + kMeasuredPasses);
    std::printf("passes per second with %ld points on the line: %.0f\n", kPrefilledPoints, after);
    const long points = static_cast<long>(window.Chart1->SeriesList().back()->points().size());
    const double bytesPerPoint = (StatusKilobytes("VmHWM:") - residentBefore) * 1024.0 / points;
    std::printf("peak memory per plotted point: %.1f bytes\n", bytesPerPoint);
    std::printf("passrate after_1e6/first = %.2f\n", after / first);
    return 0;
}
