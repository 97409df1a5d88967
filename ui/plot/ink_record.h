// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <algorithm>
#include <utility>
#include <vector>

// Where one painting of the plotting area put its ink, in device pixels, so
// that the next painting can take away just that. Rectangles given whole
// (the grid lines, long and thin, a few of them) are kept as they are;
// everything else, the many short runs of the lines, is kept as the rows it
// reaches in each block of kBlockColumns columns: a bound, not the pixels,
// so that noting a run costs a few steps and the cover a rectangle a block.
class InkRecord {
public:
    static constexpr int kBlockColumns = 8;

    // An empty record of the area's pixels; nothing outside it is noted.
    void Reset(const QRect& area);
    // The pixels of the rectangle, kept whole.
    void AddRect(const QRect& rect);
    // The pixels of columns left to right, rows top to bottom, folded into
    // their blocks. Here, so that the drawing's loops inline it.
    void Add(int left, int right, int top, int bottom) {
        left = std::max(left, area_.left());
        right = std::min(right, area_.right());
        top = std::max(top, area_.top());
        bottom = std::min(bottom, area_.bottom());
        if (left > right || top > bottom)
            return;
        const int last = (right - area_.left()) / kBlockColumns;
        for (int block = (left - area_.left()) / kBlockColumns; block <= last; ++block) {
            auto& [blockTop, blockBottom] = blockRows_[static_cast<std::size_t>(block)];
            blockTop = std::min(blockTop, top);
            blockBottom = std::max(blockBottom, bottom);
        }
    }
    // Rectangles within the area that cover every pixel noted.
    std::vector<QRect> Cover() const;

private:
    QRect area_;
    std::vector<std::pair<int, int>> blockRows_; // top and bottom; none while top > bottom
    std::vector<QRect> rects_;
};
