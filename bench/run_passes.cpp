// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of the window's first example, at full speed, for a profiler:
// `run_passes [passes [prefill [step]]]` runs that many passes (3,000 unless
// told) with the offscreen platform, prints the rate and ends. With
// `prefill`, the run's line starts with that many earlier points of the
// curve, `step` apart in t (0.05 unless told). In the browser it runs in the
// page, filling it as the program does, and prints to the page's console.
#include "bench_window.h"
#include "offscreen_screen.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
#ifndef __EMSCRIPTEN__
    UseOffscreenTestScreen();
#endif
    const long passes = argc > 1 ? std::atol(argv[1]) : 3000;
    QApplication application(argc, argv);
    BenchWindow window;
    window.prefill = argc > 2 ? std::atol(argv[2]) : 0;
    window.prefillStep = argc > 3 ? std::atof(argv[3]) : 0.05;
#ifdef __EMSCRIPTEN__
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
#else
    window.show();
#endif
    const double rate = PassesPerSecond(window, 1, passes);
    std::printf("%ld passes, %.0f per second\n", passes, rate);
    return 0;
}
