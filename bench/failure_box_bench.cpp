// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How soon the failure box appears after Start when a field holds a long
// text, and how the number input's cost grows with the text's length.
#include "median.h"
#include "number_input.h"
#include "offscreen_screen.h"
#include "program_look.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Milliseconds from the click on Start to the box on the screen, the median
// of five Starts with the same text in the first field.
double BoxLatencyMs(TForm1& form, qsizetype length) {
    // The field shows its text first, as it would have long before the user
    // presses Start.
    form.Edit1->setText(QString(length, QLatin1Char('7')) + QStringLiteral("x"));
    form.Edit1->repaint();
    QCoreApplication::processEvents();
    std::vector<double> latencies;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        double shownAfter = -1;
        QTimer::singleShot(0, &form, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                if (QTest::qWaitForWindowExposed(box))
                    shownAfter = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                box->close();
            }
        });
        clock.start();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        latencies.push_back(shownAfter);
    }
    return Median(std::move(latencies));
}

double ParseMs(std::size_t length) {
    const std::string text = std::string(length, '7') + "x";
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        try {
            ReadFloatField(text, ".");
        } catch (...) {
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return Median(std::move(times));
}

} // namespace

int main(int argc, char* argv[]) {
    UseOffscreenTestScreen();
    QApplication application(argc, argv);
    UseProgramLook();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    BoxLatencyMs(form, 10); // the first box of a session loads its style
    for (const qsizetype length : {100'000, 1'000'000, 10'000'000})
        std::printf("failure box after Start, %lld characters: %.1f ms (median of 5)\n",
                    static_cast<long long>(length), BoxLatencyMs(form, length));
    const double small = ParseMs(1'000'000);
    const double large = ParseMs(10'000'000);
    std::printf("number input: 1e6 characters %.1f ms, 1e7 characters %.1f ms\n", small, large);
    std::printf("linearity parse_1e7/parse_1e6 = %.1f (linear: 10)\n", large / small);
    return 0;
}
