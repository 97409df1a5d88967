// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "program_look.h"
#include "tchart.h"

#include <QWidget>

// Fixes the axes as a run's chart has them: 0 to 50 s, -16 to 16 m.
inline void SetRunAxes(TChart& chart) {
    chart.BottomAxis().SetAutomatic(false);
    chart.LeftAxis().SetAutomatic(false);
    chart.BottomAxis().SetRange(0, 50);
    chart.LeftAxis().SetRange(-16, 16);
}

// A chart of the window's size in the window's font, on a plain owner.
struct ChartOnItsOwn {
    QWidget owner;
    TChart* chart = new TChart(&owner);
    ChartOnItsOwn() {
        owner.setFont(WindowFont());
        owner.resize(753, 690);
        chart->resize(753, 690);
    }
};
