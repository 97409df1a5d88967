// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dotted_line_stamp.h"

#include "device_pixels.h"
#include "surface_pixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Room around a line for its width and whatever its caps add, half the
// width beyond each end at most.
int Margin(const QPen& pen) {
    // A width of 1 gives 3 and 2.5 gives 5; a pen of width 0, still drawn one pixel wide, keeps 2.
    return 2 + static_cast<int>(std::ceil(pen.widthF()));
}

} // namespace

bool DottedLineStamp::Stamps(const QPainter& painter) {
    // An anti-aliased line blends its edges, which a copy would round
    // differently.
    return MapsPixelsOneToOne(painter) && !painter.testRenderHint(QPainter::Antialiasing);
}

std::optional<QRect> DottedLineStamp::StampedBox(const QPainter& painter, QPoint from,
                                                 QPoint extent, const QPen& pen) {
    if (!Stamps(painter))
        return std::nullopt;
    // Without made_, a new stamp asked for a zero extent and a default pen would match its initial
    // fields and never be drawn. Only the last pen and extent are held, so alternating between two
    // remakes the picture at each call.
    if (!made_ || extent != extent_ || pen != pen_)
        Make(extent, pen);
    return picture_.isNull() ? QRect() : QRect(from + pictureOffset_, picture_.size());
}

QRect DottedLineStamp::Draw(QPainter& painter, QPoint from, QPoint extent, const QPen& pen) {
    if (!Stamps(painter)) {
        const QPen previous = painter.pen();
        painter.setPen(pen);
        painter.drawLine(from, from + extent);
        painter.setPen(previous);
        const int margin = Margin(pen);
        return QRect(from, from + extent).normalized().adjusted(-margin, -margin, margin, margin);
    }
    // Stamps has just held, so there is a value; the call also brings picture_, litRuns_ and
    // opaque_ up to date for the steps below.
    const QRect box = *StampedBox(painter, from, extent, pen);
    if (box.isEmpty())
        return box;
    // Setting pixels replaces what lies beneath, which equals blending only while each lit pixel
    // is opaque.
    const std::optional<SurfacePixels> pixels =
        opaque_ ? SurfacePixelsFor(painter, box) : std::nullopt;
    if (!pixels) {
        painter.drawImage(box.topLeft(), picture_);
        return box;
    }
    for (const LitRun& run : litRuns_)
        std::fill_n(pixels->At(box.left() + run.left, box.top() + run.row), run.length, run.colour);
    return box;
}

void DottedLineStamp::Make(QPoint extent, const QPen& pen) {
    made_ = true;
    extent_ = extent;
    pen_ = pen;
    const int margin = Margin(pen);
    // A negative extent moves the start inwards: with x -5 and margin 3 the line runs from column
    // 8 to 3 on a canvas 12 wide.
    const QPoint start(margin + std::max(0, -extent.x()), margin + std::max(0, -extent.y()));
    QImage canvas(std::abs(extent.x()) + 1 + 2 * margin, std::abs(extent.y()) + 1 + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is read.
        QPainter line(&canvas);
        line.setPen(pen);
        line.drawLine(start, start + extent);
    }
    // Only the lit pixels' box is kept, so that a stamp copies no more
    // than the line covers.
    QRect lit;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(row[x]) != 0)
                lit |= QRect(x, y, 1, 1);
    }
    // QImage::copy takes a null rectangle as the whole image, so a line without lit pixels needs
    // its own case.
    picture_ = lit.isEmpty() ? QImage() : canvas.copy(lit);
    pictureOffset_ = lit.topLeft() - start;

    litRuns_.clear();
    opaque_ = true;
    for (int y = 0; y < picture_.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        for (int x = 0; x < picture_.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int left = x;
            // Pixels 0 R R 0 B give the runs (left 1, length 2) and (left 4, length 1).
            while (x < picture_.width() && row[x] == row[left])
                ++x;
            opaque_ = opaque_ && qAlpha(row[left]) == 255;
            litRuns_.push_back({y, left, x - left, row[left]});
        }
    }
}
