// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfast_line_series.h"

#include "tcolor_rgb.h"

// Holds a line's colour and points and tells the attached chart, if there is one, when either
// changes. SetParentChart makes and breaks that tie, also on destruction.
TFastLineSeries::TFastLineSeries(QObject* owner) : QObject(owner) {}

TFastLineSeries::~TFastLineSeries() {
    SetParentChart(nullptr);
}

void TFastLineSeries::SetSeriesColor(TColor color) {
    if (color == seriesColor_)
        return;
    seriesColor_ = color;
    if (parentChart_)
        parentChart_->SeriesRecoloured(*this);
}

QColor TFastLineSeries::PenColor() const {
    return QColor(ToRgb(seriesColor_));
}

void TFastLineSeries::SetParentChart(SeriesOwner* chart) {
    if (chart == parentChart_)
        return;
    // The old chart lets go before the new one is told, so two charts never list the line at once.
    if (parentChart_)
        parentChart_->RemoveSeries(this);
    parentChart_ = chart;
    if (parentChart_)
        parentChart_->AddSeries(this);
}

void TFastLineSeries::AddXY(double t, double x) {
    // Appended before the chart is told, because LineGrew works out the area to redraw from the
    // line's last point.
    points_.Append(t, x);
    if (parentChart_)
        parentChart_->LineGrew(*this);
}
