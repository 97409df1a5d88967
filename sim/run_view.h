// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tcolor.h"

#include <array>
#include <string>

// A run's line in the plot. The window side defines it; the run control only
// keeps references to it.
class TFastLineSeries;

// The six input texts in the order m, k, B, x0, F0, Ω.
using InputTexts = std::array<std::string, 6>;

// Everything the run control asks of the window and its displays.
class RunView {
public:
    virtual ~RunView() = default;

    // Plot: time axis fixed with maximum 50, displacement axis fixed to −16..16.
    virtual void PreparePlotForRun() = 0;
    // Plot: a new empty line in `color`, owned by the window and attached.
    virtual TFastLineSeries* CreateRunLine(TColor color) = 0;
    virtual void AppendPoint(TFastLineSeries* line, double t, double x) = 0;
    virtual void EnsureTimeAxisAutomatic() = 0;
    virtual int LineCount() = 0;
    virtual void DestroyLine(TFastLineSeries* line) = 0;

    // Spring picture: blank it and draw the spring for displacement x.
    virtual void RedrawSpring(double x) = 0;

    // Window: enable or disable Start and Clear together.
    virtual void SetRunButtons(bool enabled) = 0;
    virtual InputTexts ReadInputs() = 0;
    virtual bool IsDriven() = 0;
    // Handles every pending window event, then returns; never waits.
    virtual void ProcessPendingEvents() = 0;
};
