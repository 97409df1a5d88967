// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displacement_plot.h"

#include "failure.h"
#include "tchart.h"
#include "tfast_line_series.h"

#include <new>

void DisplacementPlot::PreparePlotForRun() {
    ChartAxis& time = chart_.BottomAxis();
    ChartAxis& displacement = chart_.LeftAxis();
    // Each step asks for a redraw only if it changed something; the time
    // axis's minimum stays as it is.
    bool changed = time.SetAutomatic(false);
    changed |= displacement.SetAutomatic(false);
    if (changed)
        chart_.RequestRedraw();
    if (displacement.SetMaximum(kDisplacementLimit))
        chart_.RequestRedraw();
    if (displacement.SetMinimum(-kDisplacementLimit))
        chart_.RequestRedraw();
    if (time.SetMaximum(kTimeAxisMaximum))
        chart_.RequestRedraw();
}

TFastLineSeries* DisplacementPlot::CreateRunLine(TColor color) {
    auto* line = new TFastLineSeries(&lineOwner_);
    line->SetSeriesColor(color);
    line->SetParentChart(&chart_);
    return line;
}

void DisplacementPlot::AppendPoint(TFastLineSeries* line, double t, double x) {
    try {
        line->AddXY(t, x);
    } catch (const std::bad_alloc&) {
        // The line keeps every point it had; the run ends here.
        throw Failure(kLineFullMessage);
    }
}

void DisplacementPlot::EnsureTimeAxisAutomatic() {
    if (chart_.BottomAxis().SetAutomatic(true))
        chart_.RequestRedraw();
}

int DisplacementPlot::LineCount() const {
    return chart_.SeriesCount();
}

void DisplacementPlot::DestroyLine(TFastLineSeries* line) {
    delete line;
}
