// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tcolor.h"

class QObject;
class TChart;
class TFastLineSeries;

// The plot operations of a run on the chart `Chart1`: the axes at Start, one
// line per run owned by the window, its points, the switch of the time axis
// to automatic scaling, and Clear's count and destruction of the lines.
class DisplacementPlot {
public:
    static constexpr double kTimeAxisMaximum = 50;
    static constexpr double kDisplacementLimit = 16;

    DisplacementPlot(TChart& chart, QObject& lineOwner) : chart_(chart), lineOwner_(lineOwner) {}

    // May fail with "Axis Maximum Value must be >= Minimum" after a zoom or
    // scroll; the steps before the failing one stay done.
    void PreparePlotForRun();
    TFastLineSeries* CreateRunLine(TColor color);
    void AppendPoint(TFastLineSeries* line, double t, double x);
    void EnsureTimeAxisAutomatic();
    int LineCount() const;
    void DestroyLine(TFastLineSeries* line);

private:
    TChart& chart_;
    QObject& lineOwner_;
};
