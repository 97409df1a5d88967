// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QElapsedTimer>

#include <cmath>
#include <functional>

// The window, with the option of creating each run's line already holding
// `prefill` points of x = 15 cos t at t = 0, −step, −2·step, …, so that a
// run draws as many points as wanted from its first pass. `onPass` is called
// at the end of each pass's event processing.
class BenchWindow : public TForm1 {
public:
    long prefill = 0;
    double prefillStep = 0.05;
    std::function<void()> onPass;
    TFastLineSeries* CreateRunLine(TColor color) override {
        TFastLineSeries* line = TForm1::CreateRunLine(color);
        for (long i = prefill; i > 0; --i) {
            const double t = -prefillStep * static_cast<double>(i - 1);
            AppendPoint(line, t, 15 * std::cos(t));
        }
        return line;
    }
    // The passes of the run now going: the points its line holds beyond
    // those it was created with.
    long PassesOfThisRun() const {
        return static_cast<long>(Chart1->SeriesList().back()->points().size()) - prefill;
    }
    void ProcessPendingEvents() override {
        TForm1::ProcessPendingEvents();
        if (onPass)
            onPass();
    }
};

// Starts a run and stops it after `to` passes, timing from pass `from`;
// returns the passes per second. The passes are counted by the run itself,
// not by a timer of the bench's, which would add its own events to every
// pass (a zero-time timer posts one each time it fires, costly under Wine).
inline double PassesPerSecond(BenchWindow& window, long from, long to) {
    QElapsedTimer clock;
    window.onPass = [&] {
        const long passes = window.PassesOfThisRun();
        if (passes == from)
            clock.start();
        if (passes >= to)
            window.Button2Click();
    };
    window.Button1Click();
    window.onPass = nullptr;
    return static_cast<double>(to - from) / (clock.nsecsElapsed() * 1e-9);
}

// Starts a run and times `bursts` bursts of `timed` passes from pass `from`
// on: before each it calls `waitForTurn`, then lets `settle` passes go by
// untimed, so that the burst does not pay for the caches that other
// processes filled while it waited, and after it calls `report` with the
// burst's seconds. Stops the run after the last burst.
inline void PassesInBursts(BenchWindow& window, long from, long bursts, long settle, long timed,
                           const std::function<void()>& waitForTurn,
                           const std::function<void(double)>& report) {
    QElapsedTimer clock;
    const long burst = settle + timed;
    window.onPass = [&] {
        const long passes = window.PassesOfThisRun();
        if (passes < from)
            return;
        const long into = (passes - from) % burst;
        if (into == 0) {
            if (passes > from)
                report(clock.nsecsElapsed() * 1e-9);
            if (passes >= from + bursts * burst) {
                window.Button2Click();
                return;
            }
            waitForTurn();
        }
        if (into == settle)
            clock.start();
    };
    window.Button1Click();
    window.onPass = nullptr;
}
