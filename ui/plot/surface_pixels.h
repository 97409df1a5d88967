// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <optional>

class QPainter;

// A painted image's own 32-bit pixels, set directly: a painter's rectangle
// costs far more per row than the few pixels of a line's column, and its
// rectangles cost a call each.
struct SurfacePixels {
    QRgb* first = nullptr;     // the image's first pixel
    std::ptrdiff_t stride = 0; // pixels from a row to the next
    QPoint offset;             // the painter's origin on the image

    // The pixel at the painter's (x, y).
    QRgb* At(int x, int y) const { return first + (y + offset.y()) * stride + (x + offset.x()); }
    void FillColumn(int x, int top, int bottom, QRgb colour) const {
        QRgb* p = At(x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = colour;
    }
    void FillRect(const QRect& rect, QRgb colour) const;
};

// The pixels of the image the painter paints on, where setting those of
// `rect` (in the painter's coordinates) to an opaque colour is what the
// painter would do when filling them with it: the painter maps its pixels
// one to one, the image holds 32-bit colours, and `rect` lies on the image
// and within the painter's clip and the system's. None otherwise.
std::optional<SurfacePixels> SurfacePixelsFor(QPainter& painter, const QRect& rect);
