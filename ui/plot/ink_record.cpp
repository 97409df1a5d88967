// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ink_record.h"

#include <climits>

void InkRecord::Reset(const QRect& area) {
    area_ = area;
    columnRows_.assign(static_cast<std::size_t>(std::max(0, area.width())), {INT_MAX, INT_MIN});
    rects_.clear();
}

void InkRecord::AddRect(const QRect& rect) {
    const QRect inside = rect & area_;
    if (!inside.isEmpty())
        rects_.push_back(inside);
}

void InkRecord::EraseRectsExcept(const SurfacePixels& surface, QRgb background,
                                 const std::vector<QRect>& kept) const {
    for (const QRect& rect : rects_)
        if (std::find(kept.begin(), kept.end(), rect) == kept.end())
            surface.FillRect(rect, background);
}

void InkRecord::EraseColumns(const SurfacePixels& surface, QRgb background) const {
    // The lines' columns in groups: where their ink fills at least half of
    // the group's rows, as in a dense band, the group's rows are set whole,
    // a row's pixels side by side in memory; elsewhere column by column.
    constexpr std::size_t kGroup = 16;
    for (std::size_t first = 0; first < columnRows_.size(); first += kGroup) {
        const std::size_t end = std::min(first + kGroup, columnRows_.size());
        int top = INT_MAX;
        int bottom = INT_MIN;
        std::ptrdiff_t inked = 0;
        for (std::size_t column = first; column < end; ++column) {
            const auto [columnTop, columnBottom] = columnRows_[column];
            if (columnTop > columnBottom)
                continue;
            top = std::min(top, columnTop);
            bottom = std::max(bottom, columnBottom);
            inked += columnBottom - columnTop + 1;
        }
        if (top > bottom)
            continue;
        const int left = area_.left() + static_cast<int>(first);
        const int columns = static_cast<int>(end - first);
        if (2 * inked >= std::ptrdiff_t{bottom - top + 1} * columns) {
            surface.FillRect(QRect(QPoint(left, top), QPoint(left + columns - 1, bottom)),
                             background);
            continue;
        }
        for (std::size_t column = first; column < end; ++column) {
            const auto [columnTop, columnBottom] = columnRows_[column];
            if (columnTop <= columnBottom)
                surface.FillColumn(area_.left() + static_cast<int>(column), columnTop, columnBottom,
                                   background);
        }
    }
}
