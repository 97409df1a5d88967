// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ink_record.h"

#include <QBrush>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QTransform>

#include <optional>
#include <vector>

class QBackingStore;
class QPainter;
class QWidget;

// The chart's background, painted by the chart rather than by Qt, so that a
// repaint can leave alone what already has it. Filling the whole chart is a
// pass over every pixel, the costliest part of a repaint on a screen that
// scales its pixels. A repaint of the whole chart on the window's surface
// as the last repaint left it (the same surface, place, size and plotting
// area, nothing drawn since that was not noted) fills only what the last
// repaint noted it drew: in the margins, the boxes of its texts and ticks;
// within the plotting area, its ink there. The outline is drawn again in
// its place. Any other repaint fills the whole chart, as Qt's own
// background would.
class ChartBackground {
public:
    // With the painter as the chart's paint event opened it, before any
    // transform of the chart's own; `region` is the event's, `area` the
    // plotting area in widget pixels.
    void Paint(QPainter& painter, const QWidget& chart, const QRegion& region, const QRect& area);
    // With the painter in the device's pixels (DevicePixels), `deviceArea`
    // the plotting area there: takes away the ink the last repaint noted, if
    // Paint left it, but for the grid lines, and starts this repaint's note.
    void ClearInk(QPainter& painter, const QRect& deviceArea);
    // Takes away the grid lines the last repaint noted, but for those at
    // `redrawn`, which are drawn again exactly there: their dots are set
    // again and their gaps have nothing of the lines, whose ink is gone.
    // Called before any grid line is drawn.
    void ClearGridLines(const std::vector<QRect>& redrawn);
    // Where this repaint's ink within the plotting area is noted: nowhere
    // for a repaint elsewhere than on the window's surface.
    InkRecord* ink() { return onWindow_ ? &ink_ : nullptr; }
    // Notes that the painter has drawn within `drawn`, in its coordinates,
    // outside the plotting area: a text or a tick in the margins.
    void NoteMarginInk(const QPainter& painter, const QRectF& drawn);
    // Something was drawn that was not noted: the next repaint fills all.
    void Forget() { recorded_ = false; }
    // Whether the last repaint on the window's surface left its old pixels
    // in place.
    bool keptSurface() const { return kept_; }

private:
    // The colour the kept surface's background is set back to.
    QRgb Background() const { return last_.brush.color().rgba(); }
    // What must stay the same between two repaints for the second to build
    // on the first's pixels.
    struct Surface {
        const QBackingStore* store = nullptr; // none: not the window's own
        QSize storeSize;
        const uchar* pixels = nullptr;
        qsizetype bytesPerLine = 0;
        QTransform transform;
        QRegion clip;
        QSize size;
        QRect area;
        QBrush brush;
        bool operator==(const Surface&) const = default;
    };
    static Surface SurfaceOf(QPainter& painter, const QWidget& chart, const QRect& area);
    // Sets what the last repaint noted in the margins back to the background.
    void EraseMarginInk(QPainter& painter) const;

    // Of the last repaint on the window's surface.
    Surface last_;
    bool recorded_ = false; // it was whole and noted its ink
    bool kept_ = false;
    InkRecord ink_;
    InkRecord lastInk_; // the last repaint's, while this one clears it
    // The boxes of the margins' ink, in the surface's pixels: until this
    // repaint clears them, the last repaint's.
    std::vector<QRect> marginInk_;
    // Where the last repaint's pixels are set back directly, if they are.
    std::optional<SurfacePixels> surfacePixels_;
    bool onWindow_ = false; // the repaint under way is on the window's surface
};
