// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_turns.h"

#include "run_control.h"

#include <QCoreApplication>

void SleepBetweenSteps(int milliseconds) {
    RunControl::SleepOrYield(milliseconds);
}

// User input is handled too, so a click's handler runs inside this call, before the run's next
// step.
void ProcessPendingWindowEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
