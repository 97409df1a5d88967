// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tcolor.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// Solid draws lines and outlines with the pen; Clear leaves them out.
enum class PenStyle { Solid, Clear };

struct GdiPen {
    TColor color = 0x000000;
    int width = 1; // widths below 1 draw as 1
    PenStyle style = PenStyle::Solid;
};

struct GdiBrush {
    TColor color = 0xFFFFFF;
};

// A box of whole pixels; its right column and bottom row lie just outside it.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The logical pixels at `ratio` that cover every pixel of a non-empty box
// of device pixels: its edges divided by the ratio and rounded outwards,
// since where device edges fall between logical ones a device pixel can
// belong to a logical pixel its nearest edge would leave out.
QRect LogicalRectCovering(const QRect& device, double ratio);

// A drawing surface on an RGB32 image that follows the Windows GDI rules
// rather than Qt's:
//  - a line runs from the current position up to, not including, its end
//    point, which becomes the current position;
//  - a rectangle or ellipse is given by its bounding box with the right and
//    bottom edges excluded; the brush fills it and the pen outlines it, a pen
//    wider than 1 pixel being centred on the 1-pixel outline;
//  - everything is clipped to the surface, nothing is anti-aliased.
// The pen, the brush and the current position stay as the last caller left
// them. Coordinates are 32-bit and may lie anywhere in that range.
//
// For a screen that scales its pixels, the canvas can keep a second surface,
// `ratio` times the size, on which every operation is drawn again by the
// same rules with its coordinates and pen widths scaled: the same picture in
// the screen's own pixels rather than magnified. While it is kept, the
// 1:1 surface is drawn only when it is read: a screen that scales shows the
// second one.
class GdiCanvas {
public:
    // A white surface. `onChange` is called after every drawing operation
    // with the logical pixels it may have changed (none, empty).
    GdiCanvas(int width, int height, std::function<void(const QRect&)> onChange = {});

    GdiPen pen;
    GdiBrush brush;

    const QImage& image() const;
    // Starts or ends the scaled surface (none at a ratio of 1). A new one
    // starts as the surface magnified; the next drawings replace that.
    void SetDeviceRatio(double ratio);
    double deviceRatio() const { return deviceRatio_; }
    // The scaled surface, or null at a ratio of 1.
    const QImage* deviceImage() const { return deviceRatio_ == 1 ? nullptr : &deviceImage_; }
    GdiRect clipRect() const { return {0, 0, image_.width(), image_.height()}; }
    QPoint penPos() const { return penPos_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Fills the box with the brush, without outline.
    void FillRect(const GdiRect& rect);

private:
    // Whether the pixel centre at offset (u, v) from the box centre lies in
    // the shape inscribed in a box of half-width a and half-height b, all
    // counted in half pixels so that they are whole numbers.
    using InsideTest = bool (*)(std::int64_t u, std::int64_t v, std::int64_t a, std::int64_t b);

    // One operation's drawing of the 1:1 surface: a fill (no test), a
    // shape, or a line from the box's left, top to its right, bottom.
    struct Drawing {
        enum class Kind { Fill, Shape, Line } kind;
        GdiRect box;
        InsideTest inside = nullptr;
        int penWidth = 0; // 0: no outline
        QRgb penColour = 0;
        QRgb brushColour = 0;
    };
    static void DrawOn(QImage& image, const Drawing& drawing);
    // Keeps a drawing of the 1:1 surface, while the scaled one is shown,
    // for when it is next read.
    void Defer(const Drawing& drawing);
    void CatchUp() const;

    // The surface drawn at once: the scaled one while it is kept.
    QImage& shown();
    // Notes that the shown surface's pixels in `box` may differ from its
    // last whole fill.
    GdiRect Inked(const GdiRect& box);
    void DrawShape(GdiRect box, InsideTest inside);
    // Reports the shown surface's pixels in `onShown` as changed.
    void Changed(const GdiRect& onShown);
    // A logical coordinate, or pen width, on the scaled surface.
    int Scaled(int coordinate) const;
    int ScaledWidth(int width) const;
    GdiRect Scaled(const GdiRect& box) const;

    mutable QImage image_;
    // The 1:1 surface's drawings not made yet, oldest first.
    mutable std::array<Drawing, 64> pending_{};
    mutable std::size_t pendingCount_ = 0;
    QImage deviceImage_;
    double deviceRatio_ = 1;
    QPoint penPos_;
    // The colour of the shown surface's last fill of the whole surface, and
    // the box outside which it still has it; none before the first such
    // fill or after the surface is replaced.
    std::optional<QRgb> lastWholeFill_;
    GdiRect ink_{};
    std::function<void(const QRect&)> onChange_;
};
