// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TFastLineSeries;

// What a line tells the chart it is attached to, so that the line knows its
// points and colour and nothing of how it is drawn.
class SeriesOwner {
public:
    // The line attaches as the last one, or leaves.
    virtual void AddSeries(TFastLineSeries* series) = 0;
    virtual void RemoveSeries(TFastLineSeries* series) = 0;
    // The line's colour changed.
    virtual void SeriesRecoloured(const TFastLineSeries& series) = 0;
    // A point was added to the line's end.
    virtual void LineGrew(const TFastLineSeries& series) = 0;

protected:
    ~SeriesOwner() = default;
};
