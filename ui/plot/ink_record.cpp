// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ink_record.h"

#include <algorithm>
#include <climits>

void InkRecord::Reset(const QRect& area) {
    area_ = area;
    const int blocks = area.isEmpty() ? 0 : (area.width() + kBlockColumns - 1) / kBlockColumns;
    blockRows_.assign(static_cast<std::size_t>(blocks), {INT_MAX, INT_MIN});
    rects_.clear();
}

void InkRecord::AddRect(const QRect& rect) {
    const QRect inside = rect & area_;
    if (!inside.isEmpty())
        rects_.push_back(inside);
}

std::vector<QRect> InkRecord::Cover() const {
    std::vector<QRect> cover = rects_;
    for (std::size_t block = 0; block < blockRows_.size(); ++block) {
        const auto [top, bottom] = blockRows_[block];
        if (top > bottom)
            continue;
        const int left = area_.left() + static_cast<int>(block) * kBlockColumns;
        cover.emplace_back(QPoint(left, top),
                           QPoint(std::min(left + kBlockColumns - 1, area_.right()), bottom));
    }
    return cover;
}
