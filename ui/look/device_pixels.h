// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

// Whether the transform puts each logical pixel on one pixel of the device,
// shifted by whole pixels.
inline bool ShiftsByWholePixels(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy());
}

// Whether the painter puts each of its pixels on one pixel of the device,
// shifted by whole pixels and drawn as given: the condition under which a
// drawing prepared once looks the same wherever it is placed. A scaled
// screen or a transformed painter does not.
inline bool MapsPixelsOneToOne(const QPainter& painter) {
    return ShiftsByWholePixels(painter.deviceTransform()) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Moves the painter's origin onto the device pixel nearest to it. A widget
// whose place is no whole number of device pixels (at 150 %, an odd logical
// coordinate) then draws what it draws in logical coordinates, its texts
// above all, on the device's pixels exactly as at the surface's origin,
// shifted by whole pixels: its look does not depend on where it stands.
inline void SnapOriginToDevicePixel(QPainter& painter) {
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return;
    const double dx = std::round(device.dx()) - device.dx();
    const double dy = std::round(device.dy()) - device.dy();
    if (dx != 0 || dy != 0)
        painter.translate(dx / device.m11(), dy / device.m22());
}

// A logical coordinate in the device's pixels at `ratio`, to the nearest
// pixel, kept within int.
inline int ScaledCoordinate(int logical, double ratio) {
    return static_cast<int>(
        std::clamp(std::round(logical * ratio), double(INT_MIN), double(INT_MAX)));
}

// The device pixels at `ratio` that cover the logical pixels of `logical`.
inline QRect ScaledRect(const QRect& logical, double ratio) {
    return QRect(
        QPoint(ScaledCoordinate(logical.left(), ratio), ScaledCoordinate(logical.top(), ratio)),
        QPoint(ScaledCoordinate(logical.right() + 1, ratio) - 1,
               ScaledCoordinate(logical.bottom() + 1, ratio) - 1));
}

// A line `width` logical pixels wide, in whole device pixels at `ratio`: at
// least one.
inline int ScaledLineWidth(int width, double ratio) {
    return std::max(1, static_cast<int>(std::lround(width * ratio)));
}

// Drawing in the device's own pixels on a screen that scales the logical
// ones (125 %, 150 %, 200 %). While it lives, the painter's unit is one
// pixel of the device, its origin the device pixel nearest to the logical
// origin, so that a line one unit wide is one pixel of the screen wherever
// it lies. Logical coordinates are carried over with Map; a line one logical
// pixel wide becomes LineWidth() device pixels, the same along its length.
// On a painter that already maps its pixels one to one it changes nothing.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter)
        : painter_(painter), logical_(painter.worldTransform()) {
        const QTransform device = painter.deviceTransform();
        if (ShiftsByWholePixels(device))
            return;
        ratio_ = device.m11();
        const QTransform whole =
            QTransform::fromTranslate(std::round(device.dx()), std::round(device.dy()));
        painter.setWorldTransform(whole * device.inverted() * logical_);
        scaled_ = true;
    }
    ~DevicePixels() {
        if (scaled_)
            painter_.setWorldTransform(logical_);
    }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    double ratio() const { return ratio_; }

    // The device coordinate of a logical pixel's top or left edge.
    int Map(int logical) const { return scaled_ ? ScaledCoordinate(logical, ratio_) : logical; }
    // The device pixels that cover the logical pixels of `logical`.
    QRect Map(const QRect& logical) const { return ScaledRect(logical, ratio_); }
    int LineWidth() const { return ScaledLineWidth(1, ratio_); }

private:
    QPainter& painter_;
    QTransform logical_;
    double ratio_ = 1;
    bool scaled_ = false;
};
