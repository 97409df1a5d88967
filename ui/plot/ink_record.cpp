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

void InkRecord::Erase(QRgb* first, std::ptrdiff_t stride, QPoint offset, QRgb colour) const {
    const auto pixel = [&](int x, int y) {
        return first + (y + offset.y()) * stride + (x + offset.x());
    };
    // Column by column: a step per pixel down the columns of the lines and
    // of the upright grid lines, where a row's few pixels would each cost a
    // call.
    const auto eraseColumn = [&](int x, int top, int bottom) {
        QRgb* p = pixel(x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = colour;
    };
    constexpr int kNarrow = 8;
    for (const QRect& rect : rects_) {
        if (rect.width() < kNarrow) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                eraseColumn(x, rect.top(), rect.bottom());
            continue;
        }
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::fill_n(pixel(rect.left(), y), rect.width(), colour);
    }
    for (std::size_t column = 0; column < columnRows_.size(); ++column) {
        const auto [top, bottom] = columnRows_[column];
        if (top <= bottom)
            eraseColumn(area_.left() + static_cast<int>(column), top, bottom);
    }
}
