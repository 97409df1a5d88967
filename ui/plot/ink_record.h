// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "surface_pixels.h"

#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Where one painting of the plotting area put its ink, in device pixels, so
// that the next painting can take away just that. Rectangles given whole
// (the grid lines, long and thin, a few of them) are kept as they are;
// everything else, the many short runs of the lines, as the rows it reaches
// in each column: a bound, not the pixels, so that noting a run costs a few
// steps.
class InkRecord {
public:
    // An empty record of the area's pixels; nothing outside it is noted.
    void Reset(const QRect& area);
    // The pixels of the rectangle, kept whole.
    void AddRect(const QRect& rect);
    // The pixels of columns left to right, rows top to bottom. Here, so
    // that the drawing's loops inline it.
    void Add(int left, int right, int top, int bottom) {
        left = std::max(left, area_.left());
        right = std::min(right, area_.right());
        top = std::max(top, area_.top());
        bottom = std::min(bottom, area_.bottom());
        if (left > right || top > bottom)
            return;
        for (int column = left; column <= right; ++column) {
            auto& [columnTop, columnBottom] = Rows(column);
            columnTop = std::min(columnTop, top);
            columnBottom = std::max(columnBottom, bottom);
        }
    }
    // Sets the pixels noted by Add back to the background.
    void EraseColumns(const SurfacePixels& surface, QRgb background) const;
    // Sets the rectangles noted whole back to the background, but for those
    // in `kept`, which are about to be drawn again as they are.
    void EraseRectsExcept(const SurfacePixels& surface, QRgb background,
                          const std::vector<QRect>& kept) const;

private:
    std::pair<int, int>& Rows(int column) {
        return columnRows_[static_cast<std::size_t>(column - area_.left())];
    }

    QRect area_;
    std::vector<std::pair<int, int>> columnRows_; // top and bottom; none while top > bottom
    std::vector<QRect> rects_;
};
