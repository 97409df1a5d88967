// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surface_pixels.h"

#include "device_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Whether each pixel is a 32-bit colour that an opaque colour's rgba()
// sets as it is.
bool Holds32BitColours(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Whether the system's clip, none when empty, holds all of `rect`. Most
// often it is a single rectangle, which is told without making regions.
bool Contains(const QRegion& systemClip, const QRect& rect) {
    if (systemClip.rectCount() <= 1)
        return systemClip.isEmpty() || systemClip.boundingRect().contains(rect);
    return (QRegion(rect) - systemClip).isEmpty();
}

} // namespace

void SurfacePixels::FillRect(const QRect& rect, QRgb colour) const {
    // Column by column where a row's few pixels would each cost a call, as
    // down an upright line.
    constexpr int kNarrow = 8;
    if (rect.width() < kNarrow) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            FillColumn(x, rect.top(), rect.bottom(), colour);
        return;
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::fill_n(At(rect.left(), y), rect.width(), colour);
}

std::optional<SurfacePixels> SurfacePixelsFor(QPainter& painter, const QRect& rect) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image || !MapsPixelsOneToOne(painter))
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QTransform transform = painter.deviceTransform();
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    const QRect onImage = rect.translated(offset);
    if (!Holds32BitColours(*image) || !image->rect().contains(onImage) ||
        !Contains(engine->systemClip(), onImage) ||
        (painter.hasClipping() && !(QRegion(rect) - painter.clipRegion()).isEmpty()))
        return std::nullopt;
    // Not bits(): the painter already writes to these pixels, and a copy
    // made for us would take our writes away from them.
    return SurfacePixels{reinterpret_cast<QRgb*>(const_cast<uchar*>(image->constBits())),
                         image->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)), offset};
}
