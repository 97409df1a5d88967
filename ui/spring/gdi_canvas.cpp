// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_canvas.h"

#include "extended.h"
#include "gdi_line.h"
#include "tcolor_rgb.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <utility>

namespace {

using Int = std::int64_t;
using Ext = Extended;

Int PenWidth(const GdiPen& pen) {
    return std::max(pen.width, 1);
}

// A box given right to left or bottom to top is the same box.
GdiRect Normalized(GdiRect box) {
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    return box;
}

// Sets the pixels fromX..toX of a row, as far as they lie on the image.
void PaintSpan(QImage& image, Int row, Int fromX, Int toX, QRgb colour) {
    if (row < 0 || row >= image.height())
        return;
    fromX = std::max<Int>(fromX, 0);
    toX = std::min<Int>(toX, image.width() - 1);
    if (fromX > toX)
        return;
    QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
    std::fill(pixels + fromX, pixels + toX + 1, colour);
}

// Paints a square of `width` pixels centred on every pixel of the line. The
// pixels whose squares reach one row are consecutive along the line, so each
// row is a single span found by bisection: the work depends neither on the
// line's length nor on the pen's width.
void StrokeLine(QImage& image, const GdiLine& line, Int width, QRgb colour) {
    const Int count = line.count();
    if (count == 0)
        return;
    const Int before = width / 2; // the square's reach toward lower coordinates
    const Int after = width - 1 - before;
    const GdiLine::Pixel first = line.at(0);
    const GdiLine::Pixel last = line.at(count - 1);
    // Ranking by direction·y makes y grow with k whichever way the line runs.
    const Int direction = last.y >= first.y ? 1 : -1;
    const auto rank = [&](Int k) { return direction * line.at(k).y; };
    const auto pixels = std::views::iota(Int{0}, count);

    const Int top = std::max<Int>(std::min(first.y, last.y) - before, 0);
    const Int bottom = std::min<Int>(std::max(first.y, last.y) + after, image.height() - 1);
    for (Int row = top; row <= bottom; ++row) {
        // The pixels with row - after <= y <= row + before reach this row.
        const Int lowest = direction > 0 ? row - after : -(row + before);
        const Int highest = direction > 0 ? row + before : -(row - after);
        const auto begin =
            std::ranges::partition_point(pixels, [&](Int k) { return rank(k) < lowest; });
        const auto end =
            std::ranges::partition_point(pixels, [&](Int k) { return rank(k) <= highest; });
        if (begin == end)
            continue;
        const Int x1 = line.at(*begin).x;
        const Int x2 = line.at(*(end - 1)).x;
        PaintSpan(image, row, std::min(x1, x2) - before, std::max(x1, x2) + after, colour);
    }
}

bool InsideBox(Int u, Int v, Int a, Int b) {
    return a > 0 && b > 0 && std::abs(u) <= a && std::abs(v) <= b;
}

// The products reach 2^132 for the largest boxes, beyond any integer type,
// and are compared in the extended format. Below 2^64 they are exact there,
// so boxes of ordinary size, whose terms stay below 2^62, are compared in
// 64-bit integers to the same result.
bool InsideEllipse(Int u, Int v, Int a, Int b) {
    if (a <= 0 || b <= 0)
        return false;
    constexpr Int kSmall = Int{1} << 15;
    if (std::abs(u) < kSmall && std::abs(v) < kSmall && a < kSmall && b < kSmall)
        return u * u * b * b + v * v * a * a <= a * a * b * b;
    const Ext uu(u), vv(v), aa(a), bb(b);
    return uu * uu * bb * bb + vv * vv * aa * aa <= aa * aa * bb * bb;
}

} // namespace

GdiCanvas::GdiCanvas(int width, int height, std::function<void()> onChange)
    : image_(width, height, QImage::Format_RGB32), onChange_(std::move(onChange)) {
    image_.fill(Qt::white);
}

void GdiCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void GdiCanvas::LineTo(int x, int y) {
    if (pen.style != PenStyle::Clear)
        StrokeLine(image_, GdiLine(penPos_.x(), penPos_.y(), x, y), PenWidth(pen),
                   ToRgb(pen.color));
    penPos_ = QPoint(x, y);
    Changed();
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
    DrawShape({left, top, right, bottom}, InsideBox);
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
    DrawShape({left, top, right, bottom}, InsideEllipse);
}

void GdiCanvas::FillRect(const GdiRect& rect) {
    const GdiRect box = Normalized(rect);
    // The whole surface, as for every picture of the spring, in one fill.
    if (box.left <= 0 && box.top <= 0 && box.right >= image_.width() &&
        box.bottom >= image_.height()) {
        image_.fill(ToRgb(brush.color));
        Changed();
        return;
    }
    const Int firstRow = std::max(box.top, 0);
    const Int lastRow = std::min(box.bottom, image_.height()) - Int{1};
    for (Int row = firstRow; row <= lastRow; ++row)
        PaintSpan(image_, row, box.left, Int{box.right} - 1, ToRgb(brush.color));
    Changed();
}

// The brush fills the shape inscribed in the box. A pen of width w covers the
// band between that shape grown by (w - 1)/2 pixels and the shape shrunk by
// (w + 1)/2 pixels: for w = 1 the outermost ring of the shape's own pixels,
// for wider pens a band of w pixels centred on that ring.
void GdiCanvas::DrawShape(GdiRect box, InsideTest inside) {
    box = Normalized(box);
    const Int a = Int{box.right} - box.left;
    const Int b = Int{box.bottom} - box.top;
    if (a > 0 && b > 0) {
        const bool outlined = pen.style != PenStyle::Clear;
        const Int w = outlined ? PenWidth(pen) : 1;
        const Int reach = outlined ? w / 2 : 0; // how far the pen reaches outside the box
        const QRgb penColour = ToRgb(pen.color);
        const QRgb brushColour = ToRgb(brush.color);
        const Int centreX = Int{box.left} + box.right; // doubled, like u and v
        const Int centreY = Int{box.top} + box.bottom;

        const Int firstRow = std::max<Int>(box.top - reach, 0);
        const Int lastRow = std::min<Int>(Int{box.bottom} - 1 + reach, image_.height() - 1);
        const Int firstColumn = std::max<Int>(box.left - reach, 0);
        const Int lastColumn = std::min<Int>(Int{box.right} - 1 + reach, image_.width() - 1);
        for (Int row = firstRow; row <= lastRow; ++row) {
            QRgb* pixels = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(row)));
            const Int v = 2 * row + 1 - centreY;
            for (Int column = firstColumn; column <= lastColumn; ++column) {
                const Int u = 2 * column + 1 - centreX;
                if (outlined && inside(u, v, a + w - 1, b + w - 1) &&
                    !inside(u, v, a - w - 1, b - w - 1))
                    pixels[column] = penColour;
                else if (inside(u, v, a, b))
                    pixels[column] = brushColour;
            }
        }
    }
    Changed();
}

void GdiCanvas::Changed() {
    if (onChange_)
        onChange_();
}
