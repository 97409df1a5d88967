// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_background.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>

ChartBackground::Surface ChartBackground::SurfaceOf(QPainter& painter, const QWidget& chart,
                                                    const QRect& area) {
    Surface surface;
    surface.transform = painter.deviceTransform();
    surface.size = chart.size();
    surface.area = area;
    surface.brush = chart.palette().brush(chart.backgroundRole());
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    QBackingStore* store = chart.backingStore();
    const QWindow* window = chart.window()->windowHandle();
    // Only the window's own surface keeps what was painted on it, and only
    // in an opaque window: a translucent one's is cleared before each
    // repaint (its pixels' format alone tells nothing: an opaque window's
    // surface may carry an unused alpha channel). A window that asked for
    // an alpha channel counts as translucent even where its platform does
    // not say what it got.
    if (device == nullptr || store == nullptr || store->paintDevice() != device ||
        device->devType() != QInternal::Image || window == nullptr || window->format().hasAlpha() ||
        window->requestedFormat().hasAlpha())
        return surface;
    const auto* image = static_cast<const QImage*>(device);
    // On a screen that scales its pixels the device is made anew for each
    // repaint, around the same pixels: those, and the store's size, which
    // changes whenever they are made anew, name the surface.
    surface.store = store;
    surface.storeSize = store->size();
    surface.pixels = image->constBits();
    surface.bytesPerLine = image->bytesPerLine();
    surface.clip = engine->systemClip();
    return surface;
}

void ChartBackground::Paint(QPainter& painter, const QWidget& chart, const QRegion& region,
                            const QRect& area) {
    const Surface surface = SurfaceOf(painter, chart, area);
    onWindow_ = surface.store != nullptr;
    // A picture painted elsewhere, as into an image, leaves the window's
    // surface and the note of it as they are.
    if (!onWindow_) {
        painter.fillRect(chart.rect(), surface.brush);
        return;
    }
    const bool whole = region == QRegion(chart.rect());
    kept_ = whole && recorded_ && surface == last_ && surface.brush.style() == Qt::SolidPattern &&
            surface.brush.isOpaque() && area.width() > 2 && area.height() > 2;
    last_ = surface;
    recorded_ = whole;
    if (!kept_)
        painter.fillRect(chart.rect(), surface.brush);
}

void ChartBackground::NoteMarginInk(const QPainter& painter, const QRectF& drawn) {
    if (!onWindow_)
        return;
    // A pixel more on every side for the glyphs' smoothed edges and for the
    // rounding of a text placed between pixels.
    marginInk_.push_back(
        painter.deviceTransform().mapRect(drawn).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ChartBackground::EraseMarginInk(QPainter& painter) const {
    // In the painter's pixels. The texts and ticks lie outside the plotting
    // area, so none of this touches what is kept there.
    const QTransform transform = painter.deviceTransform();
    const QPoint origin(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    const QColor colour = last_.brush.color();
    // Mostly all the boxes lie where the pixels may be set directly;
    // otherwise the painter fills them.
    QRect bounds;
    for (const QRect& drawn : marginInk_)
        bounds |= drawn;
    const std::optional<SurfacePixels> pixels =
        SurfacePixelsFor(painter, bounds.translated(-origin));
    for (const QRect& drawn : marginInk_) {
        const QRect box = drawn.translated(-origin);
        if (pixels)
            pixels->FillRect(box, colour.rgba());
        else
            painter.fillRect(box, colour);
    }
}

void ChartBackground::ClearInk(QPainter& painter, const QRect& deviceArea) {
    surfacePixels_.reset();
    if (!onWindow_)
        return;
    if (kept_) {
        EraseMarginInk(painter);
        // The noted pixels are set on the surface itself where they all lie
        // within what this repaint may paint and the surface holds 32-bit
        // colours; otherwise the painter fills the whole area.
        surfacePixels_ = SurfacePixelsFor(painter, deviceArea);
        if (surfacePixels_)
            ink_.EraseColumns(*surfacePixels_, Background());
        else
            painter.fillRect(deviceArea, last_.brush.color());
    }
    std::swap(ink_, lastInk_);
    ink_.Reset(deviceArea);
    marginInk_.clear();
}

void ChartBackground::ClearGridLines(const std::vector<QRect>& redrawn) {
    if (surfacePixels_)
        lastInk_.EraseRectsExcept(*surfacePixels_, Background(), redrawn);
    surfacePixels_.reset();
}
