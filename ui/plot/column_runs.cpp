// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "column_runs.h"

#include <QPainter>

#include <algorithm>

void ColumnRuns::SortAndMerge() {
    // Runs come nearly in order, each at most a few places from where it
    // belongs: each is moved back to its place, which costs about a step per
    // run, where a full sort would cost many.
    const auto before = [](const Run& a, const Run& b) {
        return a.column != b.column ? a.column < b.column : a.top < b.top;
    };
    for (auto next = runs_.begin(); next != runs_.end(); ++next)
        if (next != runs_.begin() && before(*next, *(next - 1)))
            std::rotate(std::upper_bound(runs_.begin(), next, *next, before), next, next + 1);
    // One run for the rows that runs of a column share or that meet end to
    // end, as a steep line's run meets a dense column's.
    std::size_t kept = 0;
    for (const Run& run : runs_) {
        if (kept > 0 && runs_[kept - 1].column == run.column &&
            run.top <= runs_[kept - 1].bottom + 1)
            runs_[kept - 1].bottom = std::max(runs_[kept - 1].bottom, run.bottom);
        else
            runs_[kept++] = run;
    }
    runs_.resize(kept);
}

void ColumnRuns::Fill(QPainter& painter, const QColor& color, const QRect& clip, int width,
                      int before, const SurfacePixels* pixels) {
    if (pixels) {
        // Set directly, a run costs a step per pixel, and a pixel that two
        // runs share is merely set twice: they need no order.
        const QRgb colour = color.rgba();
        for (const Run& run : runs_) {
            const int top = std::max(run.top, clip.top());
            const int bottom = std::min(run.bottom, clip.bottom());
            const int left = std::max(run.column - before, clip.left());
            const int right = std::min(run.column - before + width - 1, clip.right());
            if (top <= bottom && left <= right)
                pixels->FillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
        }
        return;
    }
    SortAndMerge();
    std::vector<Run>& runs = clipped_;
    runs.clear();
    for (const Run& run : runs_) {
        const int top = std::max(run.top, clip.top());
        const int bottom = std::min(run.bottom, clip.bottom());
        const int left = run.column - before;
        if (left + width - 1 >= clip.left() && left <= clip.right() && top <= bottom)
            runs.push_back({run.column, top, bottom});
    }

    // Tall pieces are filled as rectangles one by one; short ones, most of
    // what sticks out of the cores, go to the painter together, which costs
    // a fraction of a call each.
    std::vector<QRect>& shortPieces = shortPieces_;
    shortPieces.clear();
    // The columns `first` to `last` each as wide as the line, rows top to
    // bottom.
    const auto fill = [&](int first, int top, int last, int bottom) {
        if (top > bottom)
            return;
        const int left = std::max(first - before, clip.left());
        const int right = std::min(last - before + width - 1, clip.right());
        if (first == last && bottom - top < kMinimumCoreRows)
            shortPieces.emplace_back(QPoint(left, top), QPoint(right, bottom));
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
    FillRects(painter, color, shortPieces);
}

void FillRects(QPainter& painter, const QColor& color, const std::vector<QRect>& rects,
               const SurfacePixels* pixels, const QRect& clip) {
    if (rects.empty())
        return;
    if (pixels) {
        for (const QRect& rect : rects)
            if (const QRect inside = rect & clip; !inside.isEmpty())
                pixels->FillRect(inside, color.rgba());
        return;
    }
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    painter.setPen(pen);
    painter.setBrush(brush);
}
