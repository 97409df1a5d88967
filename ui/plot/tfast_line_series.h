// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "series_owner.h"
#include "series_points.h"
#include "tcolor.h"

#include <QColor>
#include <QObject>

// A run's line: its colour, which is also its pen's, and its points. Drawn
// with a 1-pixel solid pen, no symbols, no marks, no per-point colour.
class TFastLineSeries : public QObject {
public:
    explicit TFastLineSeries(QObject* owner);
    // Leaves its chart first, then frees the points.
    ~TFastLineSeries() override;

    TColor SeriesColor() const { return seriesColor_; }
    void SetSeriesColor(TColor color);
    QColor PenColor() const;

    SeriesOwner* ParentChart() const { return parentChart_; }
    // Attaches to `chart` as its last line, or detaches with nullptr.
    void SetParentChart(SeriesOwner* chart);

    // The point (t, x), t not below the last point's.
    void AddXY(double t, double x);
    const SeriesPoints& points() const { return points_; }

private:
    TColor seriesColor_ = 0;
    // Cleared by the chart's own destruction, should the window free the
    // chart before its lines.
    SeriesOwner* parentChart_ = nullptr;
    SeriesPoints points_;
};
