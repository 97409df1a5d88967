// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tchart.h"
#include "tfast_line_series.h"
#include "tform1.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QtGlobal>

#include <functional>
#include <memory>

// Acts inside the event passes of the run started next, as a user would
// between two steps: once the window's last line holds `points` points (at
// the first pass when `points` is 0), calls `during`, then presses Stop
// unless `during` returns false. Gives up, saying so, if that run ends
// before its line holds them, so that it never acts in a later run.
inline void DuringNextRun(
    TForm1& form, std::size_t points, std::function<bool()> during = [] { return true; }) {
    auto* poll = new QTimer(&form);
    auto sawRun = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, points, during, sawRun] {
        const bool running = form.runControl().loopActive();
        if (!running && !*sawRun)
            return; // the run has not begun
        *sawRun = true;
        const auto& lines = form.Chart1->SeriesList();
        const std::size_t held = lines.isEmpty() ? 0 : lines.back()->points().size();
        const bool reached = points == 0 || held >= points;
        if (running && !reached)
            return;
        poll->stop();
        poll->deleteLater();
        if (!reached) {
            qWarning("DuringNextRun: the run ended with %zu points; waited for %zu", held, points);
            return;
        }
        if (during())
            QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
    poll->start(0);
}

// Ends any run that goes on longer than a test's runs ever do: after
// `passes` event passes of one run it presses Stop, so that a Start that
// should have failed, or a run that should have been stopped, fails the
// test on its checks instead of leaving it waiting forever.
class RunWatchdog {
public:
    explicit RunWatchdog(TForm1& form, int passes = 5000) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [state = state_, &form, passes] {
            if (!form.runControl().loopActive()) {
                state->passesInRun = 0;
                return;
            }
            if (++state->passesInRun < passes)
                return;
            state->passesInRun = 0;
            state->fired = true;
            qWarning("RunWatchdog: a run went on for %d passes; pressing Stop", passes);
            form.Button2Click();
        });
        poll->start(0);
    }
    bool fired() const { return state_->fired; }

private:
    struct State {
        int passesInRun = 0;
        bool fired = false;
    };
    // Shared with the timer, which may outlive this object.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
