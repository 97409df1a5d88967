// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spring_picture.h"

#include "device_pixels.h"
#include "extended.h"
#include "failure.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Ext = Extended;
using Int = std::int64_t;

constexpr TColor kBlack = 0x000000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kWhite = 0xFFFFFF;

// Truncation toward zero of a value known to fit.
Int Truncate(const Ext& value) {
    return *value.TruncatedToInt64();
}

// The spring's points are computed in 64 bits; the canvas takes 32-bit
// coordinates. A point beyond that range lies billions of pixels off the
// surface, and a line from it can reach the surface only if it is one of
// the vertical ones (a zigzag line is half a segment long, so it cannot span
// the distance), so saturating it changes no pixel.
int ToPixel(Int value) {
    return static_cast<int>(
        std::clamp<Int>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// trunc(300 − 10·x), formed in extended precision.
int SpringEndY(double x) {
    const std::optional<Int> endY = (Ext(300) - Ext(10) * Ext(x)).TruncatedToInt64();
    if (!endY)
        throw Failure(kInvalidOperationMessage);
    // Beyond the 32-bit range the spring is over 2·10^9 pixels long, as it
    // would be at the range's end: either way the surface shows the plate
    // and a straight line to its edge.
    return ToPixel(*endY);
}

} // namespace

SpringPicture::SpringPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

GdiCanvas& SpringPicture::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<GdiCanvas>(
            kWidth, kHeight, [this](const QRect& changed) { RepaintLater(changed); });
        // Drawn in the screen's pixels too where it scales them.
        canvas_->SetDeviceRatio(devicePixelRatioF());
        // From now on the surface covers the whole box, on a scaled screen
        // too (the box's device pixels are its size scaled and rounded, as
        // the surface's are): what lies behind the box need not be painted
        // before each picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    return *canvas_;
}

const QImage* SpringPicture::surface() const {
    return canvas_ ? &canvas_->image() : nullptr;
}

void SpringPicture::RedrawSpring(double x) {
    GdiCanvas& c = canvas();
    c.brush.color = kWhite;
    c.FillRect(c.clipRect());
    DrawSpring(60, 10, 60, SpringEndY(x), 30);
}

// L and s are single precision; every other value is formed in extended
// precision. The vertices are rounded to single precision before they are
// truncated, the lead-in, the return and the tail are truncated directly.
void SpringPicture::DrawSpring(int supportX, int supportY, int endX, int endY, int segments) {
    if (segments < 1)
        return;
    GdiCanvas& c = canvas();
    c.pen.color = kBlack;
    // Squares of 32-bit differences are exact in the 64-bit significand.
    const Ext dx = Ext(supportX) - Ext(endX);
    const Ext dy = Ext(supportY) - Ext(endY);
    const float length = sqrt(dx * dx + dy * dy).ToFloat();
    const float s = (Ext(length) / Ext(segments)).ToFloat();
    if (length != 0)
        c.pen.color = kRed;
    c.pen.width = 5;
    const Int x = supportX;
    const Int y = supportY;
    c.Rectangle(ToPixel(x - 20), ToPixel(y - 5), ToPixel(x + 20), ToPixel(y));

    c.pen = GdiPen{kBlack, 1, PenStyle::Solid};
    c.brush.color = kBlack;
    c.MoveTo(supportX, supportY);
    c.LineTo(supportX, ToPixel(Truncate(Ext(y) + Ext(s))));
    // i·s needs at most 33 + 24 bits and halving is exact, so i·(s/2) is the
    // product i·s/2 exactly. x ± 10 is a whole number, which converting to
    // single precision rounds once, as from its extended value; a single
    // precision vertex lies well inside the 64-bit range and truncates as it is.
    const Ext extendedY(y);
    const Ext halfS = Ext(s) / Ext(2);
    for (Int i = 3; i <= 2 * Int{segments} - 3; ++i) {
        const float vx = static_cast<float>(x + (i % 2 == 0 ? 10 : -10));
        const float vy = (extendedY + Ext(i) * halfS).ToFloat();
        c.LineTo(ToPixel(static_cast<Int>(vx)), ToPixel(static_cast<Int>(vy)));
    }
    c.LineTo(supportX, ToPixel(Truncate(Ext(y) + (Ext(segments) - Ext(1)) * Ext(s))));
    const Int tailY = Truncate(Ext(y) + Ext(segments) * Ext(s));
    c.LineTo(supportX, ToPixel(tailY));
    c.Ellipse(ToPixel(x - 6), ToPixel(tailY - 6), ToPixel(x + 6), ToPixel(tailY + 6));
}

void SpringPicture::RepaintLater(const QRect& changed) {
    // Only what the drawings changed is painted again. A picture's drawings
    // mostly lie within the fill that cleared the last one, so most of them
    // need not be told to the widget.
    if (changed.isEmpty() || unpainted_.contains(changed))
        return;
    unpainted_ |= changed;
    update(unpainted_);
}

void SpringPicture::paintEvent(QPaintEvent*) {
    unpainted_ = QRect();
    if (!canvas_)
        return;
    QPainter painter(this);
    const DevicePixels device(painter);
    // A window moved to a screen of another scale shows the picture
    // magnified until the next drawing.
    canvas_->SetDeviceRatio(device.ratio());
    const QImage* deviceImage = canvas_->deviceImage();
    painter.drawImage(0, 0, deviceImage ? *deviceImage : canvas_->image());
}
