// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "surface_pixels.h"

#include <QColor>
#include <QRect>

#include <algorithm>
#include <vector>

class QPainter;

// Vertical runs of whole pixels, one column each. Set on an image's pixels
// directly, each run costs a step per pixel. With the painter they are
// filled as few rectangles: runs of one column that overlap or meet are
// filled as one, and a painter's 1-pixel-wide rectangle costs a step per
// row, so where neighbouring runs share most of their rows, as when a long
// line turns the plot into a solid band, one rectangle covers the shared
// rows of all of them, and the cost follows the number of runs rather than
// the number of pixels.
// Kept from one drawing to the next, it reuses the memory the last one grew.
class ColumnRuns {
public:
    // The pixels (column, top) to (column, bottom), both included. Filled in
    // `color`; the painter's pen and brush are left as they were.
    void Add(int column, int top, int bottom) {
        runs_.push_back({column, std::min(top, bottom), std::max(top, bottom)});
    }
    bool empty() const { return runs_.empty(); }
    // Fills each run `width` columns wide, from `before` columns left of its
    // own, within `clip`: on `pixels` directly when given (then `color` must
    // be opaque), with the painter otherwise.
    void Fill(QPainter& painter, const QColor& color, const QRect& clip, int width = 1,
              int before = 0, const SurfacePixels* pixels = nullptr);
    void clear() { runs_.clear(); }

private:
    static constexpr int kMinimumCoreRows = 32;

    struct Run {
        int column, top, bottom;
    };
    void SortAndMerge();

    std::vector<Run> runs_;
    // Fill's working lists, kept for their memory.
    std::vector<Run> clipped_;
    std::vector<QRect> shortPieces_;
};

// Fills `rects` in `color` with one painter call; the painter's pen and
// brush are left as they were. On `pixels` directly when given, each
// rectangle cut to `clip`; `color` must then be opaque.
void FillRects(QPainter& painter, const QColor& color, const std::vector<QRect>& rects,
               const SurfacePixels* pixels = nullptr, const QRect& clip = {});
