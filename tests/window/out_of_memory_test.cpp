// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run whose line can no longer grow: in a child process whose address
// space is limited, so that the machine running the tests is never short of
// memory itself.
#include "failure.h"
#include "process_memory.h"
#include "run_driver.h"
#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kChildArgument = "--line-cannot-grow";

#define CHECK(condition, ...)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::printf("FAIL: %s: ", #condition);                                                 \
            std::printf(__VA_ARGS__);                                                              \
            std::printf("\n");                                                                     \
            return 1;                                                                              \
        }                                                                                          \
    } while (false)

// The child: a run whose line is filled to the end of a chunk, then the
// address space is used up but for a little room for the window itself, so
// that the next point, which needs a new chunk, cannot be stored.
int LineCannotGrow(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form;
    QStringList shown;
    form.SetFailureDisplay([&](const QString&, const QString& text) { shown << text; });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    const RunWatchdog watchdog(form);

    constexpr std::size_t kChunk = 1 << 16; // points in one piece of a line
    std::vector<void*> ballast;
    std::size_t pointsBefore = 0;
    DuringNextRun(form, 1, [&] {
        // Between the first step's point at 0.05 s and the second's at 0.1 s.
        TFastLineSeries* line = form.Chart1->SeriesList().back();
        for (std::size_t i = 1; line->points().size() < kChunk; ++i)
            line->AddXY(0.05 + static_cast<double>(i) * 1e-7, 0);
        pointsBefore = line->points().size();
        SetAddressSpaceCeiling(16 << 20);
        while (void* block = std::malloc(64 << 10))
            ballast.push_back(block);
        for (int i = 0; i < 8 && !ballast.empty(); ++i) { // room for the window
            std::free(ballast.back());
            ballast.pop_back();
        }
        return false; // the run goes on, and its next point fails
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    for (void* block : ballast)
        std::free(block);
    LiftAddressSpaceCeiling();

    const TFastLineSeries* line = form.Chart1->SeriesList().back();
    CHECK(!watchdog.fired(), "the run went on");
    CHECK(shown == QStringList{QString(kLineFullMessage) + '.'}, "shown: %s",
          qPrintable(shown.join('|')));
    CHECK(line->points().size() == pointsBefore, "%zu points, %zu before", line->points().size(),
          pointsBefore);
    CHECK(form.runControl().state() == RunState::Halted, "not halted");

    // The window goes on; Stop, then Clear gives the line's memory back.
    bool timerFired = false;
    QTimer::singleShot(0, &form, [&] { timerFired = true; });
    QCoreApplication::processEvents();
    CHECK(timerFired, "the window stopped handling events");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    const long heapBeforeClear = HeapInUse();
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    const long released = heapBeforeClear - HeapInUse();
    CHECK(released >= static_cast<long>(kChunk * sizeof(SeriesPoints::Point)),
          "Clear gave back %ld bytes", released);
    CHECK(form.LineCount() == 0, "lines left");
    DuringNextRun(form, 3);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    CHECK(form.LineCount() == 1 && form.Chart1->SeriesList().back()->points().size() == 3,
          "the next run did not run");
    std::printf("ok: the line kept %zu points; Clear gave back %ld bytes\n", pointsBefore,
                released);
    return 0;
}

} // namespace

class OutOfMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void lineThatCannotGrowEndsTheRunAndKeepsItsPoints() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than any limit leaves");
#endif
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildArgument.data(), kChildArgument.size())});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
        qInfo("%s", qPrintable(output.trimmed()));
    }
};

int main(int argc, char* argv[]) {
    if (argc > 1 && argv[1] == kChildArgument)
        return LineCannotGrow(argc, argv);
    QApplication application(argc, argv);
    OutOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "out_of_memory_test.moc"
