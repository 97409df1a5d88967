// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "column_runs.h"

#include <QPainter>

#include <algorithm>

void ColumnRuns::Add(int column, int top, int bottom) {
    runs_.push_back({column, std::min(top, bottom), std::max(top, bottom)});
}

void ColumnRuns::Fill(QPainter& painter, const QColor& color, const QRect& clip) {
    std::vector<Run> runs;
    runs.reserve(runs_.size());
    for (const Run& run : runs_) {
        const int top = std::max(run.top, clip.top());
        const int bottom = std::min(run.bottom, clip.bottom());
        if (run.column >= clip.left() && run.column <= clip.right() && top <= bottom)
            runs.push_back({run.column, top, bottom});
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.column < b.column; });

    // Tall pieces are filled as rectangles one by one; short ones, most of
    // what sticks out of the cores, go to the painter together, which costs
    // a fraction of a call each.
    std::vector<QRect> shortPieces;
    shortPieces.reserve(2 * runs.size());
    const auto fill = [&](int left, int top, int right, int bottom) {
        if (top > bottom)
            return;
        if (left == right && bottom - top < kMinimumCoreRows)
            shortPieces.emplace_back(QPoint(left, top), QPoint(left, bottom));
        else
            painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
    };
    for (std::size_t first = 0; first < runs.size();) {
        // Widen a group of neighbouring columns while the rows they all
        // cover (the core) stay tall: the core is one rectangle, and each
        // column adds only what sticks out above and below it.
        int coreTop = runs[first].top;
        int coreBottom = runs[first].bottom;
        std::size_t end = first + 1;
        for (; end < runs.size() && runs[end].column == runs[end - 1].column + 1; ++end) {
            const int top = std::max(coreTop, runs[end].top);
            const int bottom = std::min(coreBottom, runs[end].bottom);
            if (bottom - top < kMinimumCoreRows || 2 * (bottom - top) < coreBottom - coreTop)
                break;
            coreTop = top;
            coreBottom = bottom;
        }
        fill(runs[first].column, coreTop, runs[end - 1].column, coreBottom);
        for (std::size_t i = first; i < end; ++i) {
            fill(runs[i].column, runs[i].top, runs[i].column, coreTop - 1);
            fill(runs[i].column, coreBottom + 1, runs[i].column, runs[i].bottom);
        }
        first = end;
    }
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(shortPieces.data(), static_cast<int>(shortPieces.size()));
    painter.setPen(pen);
    painter.setBrush(brush);
}
