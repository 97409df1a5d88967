// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_canvas.h"

#include "device_pixels.h"
#include "extended.h"
#include "gdi_line.h"
#include "near_partition_point.h"
#include "tcolor_rgb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using Int = std::int64_t;
using Ext = Extended;

int PenWidth(const GdiPen& pen) {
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

// The pixels of a 32-bit image, looked up once for the many spans of a
// drawing rather than through the image for each.
class Pixels {
public:
    explicit Pixels(QImage& image)
        : first_(reinterpret_cast<QRgb*>(image.bits())),
          stride_(image.bytesPerLine() / Int{sizeof(QRgb)}), width_(image.width()),
          height_(image.height()) {}
    QRgb* Row(Int row) const { return first_ + row * stride_; }
    // Sets the pixels fromX..toX of a row, as far as they lie on the image.
    void PaintSpan(Int row, Int fromX, Int toX, QRgb colour) const {
        if (row < 0 || row >= height_)
            return;
        fromX = std::max<Int>(fromX, 0);
        toX = std::min<Int>(toX, width_ - 1);
        if (fromX <= toX)
            std::fill(Row(row) + fromX, Row(row) + toX + 1, colour);
    }
    // Sets the pixels of the box left..right, top..bottom, as far as they lie
    // on the image.
    void PaintBox(Int left, Int top, Int right, Int bottom, QRgb colour) const {
        for (Int row = std::max<Int>(top, 0); row <= std::min<Int>(bottom, height_ - 1); ++row)
            PaintSpan(row, left, right, colour);
    }

private:
    QRgb* first_;
    Int stride_;
    Int width_;
    Int height_;
};

// The squares of a line drawn with a pen wider than the surface, which
// reach the surface from pixels far beyond it: row by row for a steep line,
// column by column for a flat one. The pixels whose squares reach a row
// (column) lie at consecutive indices along the line, and their other
// coordinate changes by at most one from each to the next, so their squares
// there cover one span, from the first's to the last's, widened by the
// square. The work follows the surface, not the line's length.
void StrokeLineAcross(const Pixels& pixels, const GdiLine& line, Int before, Int after, Int lines,
                      QRgb colour) {
    for (Int at = 0; at < lines; ++at) {
        const auto [first, last] = line.IndicesWithin(at - after, at + before);
        if (first >= last)
            continue;
        const GdiLine::Pixel a = line.at(first);
        const GdiLine::Pixel b = line.at(last - 1);
        if (line.alongX())
            pixels.PaintBox(at, std::min(a.y, b.y) - before, at, std::max(a.y, b.y) + after,
                            colour);
        else
            pixels.PaintBox(std::min(a.x, b.x) - before, at, std::max(a.x, b.x) + after, at,
                            colour);
    }
}

// Paints a square of `width` pixels centred on every pixel of the line. The
// pixels come one after another in runs that share their coordinate on the
// shorter axis; a run's squares cover one rectangle, painted row by row, so
// the work follows the runs rather than the squares. Pixels whose squares
// lie beyond the surface along the line's longer axis are never visited.
void StrokeLine(QImage& image, const GdiLine& line, Int width, QRgb colour) {
    const Int before = width / 2; // the square's reach toward lower coordinates
    const Int after = width - 1 - before;
    const Int extent = line.alongX() ? image.width() : image.height();
    const auto [first, last] = line.IndicesWithin(-after, extent - 1 + before);
    if (first >= last)
        return;
    const Pixels pixels(image);
    // Only a pen wider than the surface reaches it from more pixels than
    // twice its length along the line.
    if (last - first > 2 * extent) {
        StrokeLineAcross(pixels, line, before, after, extent, colour);
        return;
    }
    // The squares of the pixels from `from` to `to`, which share a row (a
    // flat line) or a column (a steep one).
    const auto paintRun = [&](const GdiLine::Pixel& from, const GdiLine::Pixel& to) {
        pixels.PaintBox(std::min(from.x, to.x) - before, std::min(from.y, to.y) - before,
                        std::max(from.x, to.x) + after, std::max(from.y, to.y) + after, colour);
    };
    GdiLine::Walk walk(line, first);
    GdiLine::Pixel runStart = walk.pixel();
    GdiLine::Pixel previous = runStart;
    for (walk.Next(); walk.index() < last; walk.Next()) {
        const GdiLine::Pixel pixel = walk.pixel();
        const bool sameRun = line.alongX() ? pixel.y == runStart.y : pixel.x == runStart.x;
        if (!sameRun) {
            paintRun(runStart, previous);
            runStart = pixel;
        }
        previous = pixel;
    }
    paintRun(runStart, previous);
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

// Whether the box, given either way round, covers the whole image.
bool Covers(GdiRect box, const QImage& image) {
    box = Normalized(box);
    return box.left <= 0 && box.top <= 0 && box.right >= image.width() &&
           box.bottom >= image.height();
}

// Fills the box, as far as it lies on the image.
void FillBox(QImage& image, GdiRect box, QRgb colour) {
    box = Normalized(box);
    // The whole surface, as for every picture of the spring, in one fill.
    if (Covers(box, image)) {
        image.fill(colour);
        return;
    }
    const int firstRow = std::max(box.top, 0);
    const int lastRow = std::min(box.bottom, image.height()) - 1;
    const int fromX = std::max(box.left, 0);
    const int toX = std::min(box.right, image.width());
    if (firstRow > lastRow || fromX >= toX)
        return;
    // The first row is filled, the others copied from it: a copy of a row
    // is far cheaper than filling it pixel by pixel.
    const Pixels pixels(image);
    pixels.PaintSpan(firstRow, fromX, toX - 1, colour);
    const QRgb* first = pixels.Row(firstRow) + fromX;
    for (int row = firstRow + 1; row <= lastRow; ++row)
        std::copy_n(first, toX - fromX, pixels.Row(row) + fromX);
}

// The brush fills the shape inscribed in the box. A pen of width w covers the
// band between that shape grown by (w - 1)/2 pixels and the shape shrunk by
// (w + 1)/2 pixels: for w = 1 the outermost ring of the shape's own pixels,
// for wider pens a band of w pixels centred on that ring. A pen width of 0
// stands for no outline.
using InsideTest = bool (*)(Int u, Int v, Int a, Int b);
void DrawShapeOn(QImage& image, GdiRect box, InsideTest inside, Int penWidth, QRgb penColour,
                 QRgb brushColour) {
    box = Normalized(box);
    const Int a = Int{box.right} - box.left;
    const Int b = Int{box.bottom} - box.top;
    if (a <= 0 || b <= 0)
        return;
    const bool outlined = penWidth > 0;
    const Int w = outlined ? penWidth : 1;
    const Int reach = outlined ? w / 2 : 0;        // how far the pen reaches outside the box
    const Int centreX = Int{box.left} + box.right; // doubled, like u and v
    const Int centreY = Int{box.top} + box.bottom;

    const Int firstRow = std::max<Int>(box.top - reach, 0);
    const Int lastRow = std::min<Int>(Int{box.bottom} - 1 + reach, image.height() - 1);
    if (firstRow > lastRow || box.left - reach > image.width() - 1 ||
        Int{box.right} - 1 + reach < 0)
        return;
    // Both shapes are symmetric about the box's centre and shrink as |u|
    // grows, so in each row the pixels inside one of them form a single run
    // about the centre: d = 0, 1, ... columns to the right of it (u = u0 +
    // 2d) and as many mirrored to the left. Each run's end is searched for
    // from where the last row's ended, so the work follows the rows, not the
    // pixels.
    const Int middle = centreX >> 1; // halved downwards: the first column with u >= 0
    const Int u0 = 2 * middle + 1 - centreX;
    const Int columns = Int{box.right} + reach - middle; // from `middle` to the last one drawn
    struct Run {
        Int a, b;     // the shape's half-width and half-height
        Int hint = 0; // where the last row's run ended
        Int Length(InsideTest inside, Int v, Int columns, Int u0) {
            hint = NearPartitionPoint(Int{0}, columns, hint,
                                      [&](Int d) { return inside(u0 + 2 * d, v, a, b); });
            return hint;
        }
    };
    Run brush{a, b};
    Run outer{a + w - 1, b + w - 1};
    Run inner{a - w - 1, b - w - 1};
    const Pixels pixels(image);
    const auto paint = [&](Int row, Int from, Int to, QRgb colour) {
        if (from < to) {
            pixels.PaintSpan(row, middle + from, middle + to - 1, colour);
            pixels.PaintSpan(row, centreX - middle - to, centreX - middle - 1 - from, colour);
        }
    };
    for (Int row = firstRow; row <= lastRow; ++row) {
        const Int v = 2 * row + 1 - centreY;
        const Int brushEnd = brush.Length(inside, v, columns, u0);
        if (!outlined) {
            paint(row, 0, brushEnd, brushColour);
            continue;
        }
        // A pixel takes the pen inside the outer shape but outside the
        // inner one, else the brush inside the shape itself.
        const Int outerEnd = outer.Length(inside, v, columns, u0);
        const Int innerEnd = std::min(inner.Length(inside, v, columns, u0), outerEnd);
        paint(row, 0, std::min(brushEnd, innerEnd), brushColour);
        paint(row, innerEnd, outerEnd, penColour);
        paint(row, outerEnd, brushEnd, brushColour);
    }
}

bool IsEmpty(const GdiRect& box) {
    return box.left >= box.right || box.top >= box.bottom;
}

// The pixels of `box`, grown by `margin` on every side, that lie on the image.
GdiRect OnImage(const QImage& image, GdiRect box, Int margin = 0) {
    box = Normalized(box);
    const auto clamped = [](Int value, int limit) {
        return static_cast<int>(std::clamp<Int>(value, 0, limit));
    };
    return {clamped(box.left - margin, image.width()), clamped(box.top - margin, image.height()),
            clamped(box.right + margin, image.width()),
            clamped(box.bottom + margin, image.height())};
}

GdiRect United(const GdiRect& a, const GdiRect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

QRect LogicalRectCovering(const QRect& device, double ratio) {
    const auto down = [&](int pixel) { return static_cast<int>(std::floor(pixel / ratio)); };
    const auto up = [&](int pixel) { return static_cast<int>(std::ceil(pixel / ratio)); };
    return QRect(QPoint(down(device.left()), down(device.top())),
                 QPoint(up(device.right() + 1) - 1, up(device.bottom() + 1) - 1));
}

GdiCanvas::GdiCanvas(int width, int height, std::function<void(const QRect&)> onChange)
    : image_(width, height, QImage::Format_RGB32), onChange_(std::move(onChange)) {
    image_.fill(Qt::white);
}

const QImage& GdiCanvas::image() const {
    CatchUp();
    return image_;
}

void GdiCanvas::SetDeviceRatio(double ratio) {
    if (ratio == deviceRatio_)
        return;
    // The new surface starts from the 1:1 one as it stands, and without a
    // scaled one the 1:1 surface is what is shown.
    CatchUp();
    deviceRatio_ = ratio;
    lastWholeFill_.reset();
    if (ratio == 1) {
        deviceImage_ = QImage();
        return;
    }
    deviceImage_ = image_.scaled(Scaled(image_.width()), Scaled(image_.height()),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void GdiCanvas::DrawOn(QImage& image, const Drawing& drawing) {
    const GdiRect& box = drawing.box;
    switch (drawing.kind) {
    case Drawing::Kind::Fill:
        FillBox(image, box, drawing.brushColour);
        break;
    case Drawing::Kind::Shape:
        DrawShapeOn(image, box, drawing.inside, drawing.penWidth, drawing.penColour,
                    drawing.brushColour);
        break;
    case Drawing::Kind::Line:
        StrokeLine(image, GdiLine(box.left, box.top, box.right, box.bottom), drawing.penWidth,
                   drawing.penColour);
        break;
    }
}

void GdiCanvas::Defer(const Drawing& drawing) {
    // A fill of the whole surface leaves nothing of what came before it.
    if (drawing.kind == Drawing::Kind::Fill && Covers(drawing.box, image_))
        pendingCount_ = 0;
    if (pendingCount_ == pending_.size())
        CatchUp();
    pending_[pendingCount_++] = drawing;
}

void GdiCanvas::CatchUp() const {
    for (std::size_t i = 0; i < pendingCount_; ++i)
        DrawOn(image_, pending_[i]);
    pendingCount_ = 0;
}

QImage& GdiCanvas::shown() {
    return deviceRatio_ == 1 ? image_ : deviceImage_;
}

GdiRect GdiCanvas::Inked(const GdiRect& box) {
    ink_ = United(ink_, box);
    return box;
}

int GdiCanvas::Scaled(int coordinate) const {
    return ScaledCoordinate(coordinate, deviceRatio_);
}

int GdiCanvas::ScaledWidth(int width) const {
    return ScaledLineWidth(width, deviceRatio_);
}

GdiRect GdiCanvas::Scaled(const GdiRect& box) const {
    return {Scaled(box.left), Scaled(box.top), Scaled(box.right), Scaled(box.bottom)};
}

void GdiCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void GdiCanvas::LineTo(int x, int y) {
    GdiRect changed{};
    if (pen.style != PenStyle::Clear) {
        const QRgb colour = ToRgb(pen.color);
        const GdiRect ends{penPos_.x(), penPos_.y(), x, y};
        if (deviceImage())
            Defer({Drawing::Kind::Line, ends, nullptr, PenWidth(pen), colour, 0});
        const GdiRect scaled = Scaled(ends);
        const int width = ScaledWidth(PenWidth(pen));
        StrokeLine(shown(), GdiLine(scaled.left, scaled.top, scaled.right, scaled.bottom), width,
                   colour);
        changed = Inked(OnImage(shown(), scaled, width));
    }
    penPos_ = QPoint(x, y);
    Changed(changed);
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
    DrawShape({left, top, right, bottom}, InsideBox);
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
    DrawShape({left, top, right, bottom}, InsideEllipse);
}

void GdiCanvas::FillRect(const GdiRect& rect) {
    const QRgb colour = ToRgb(brush.color);
    if (deviceImage())
        Defer({Drawing::Kind::Fill, rect, nullptr, 0, 0, colour});
    QImage& surface = shown();
    GdiRect changed = OnImage(surface, Scaled(rect));
    if (Covers(changed, surface)) {
        // A picture is redrawn from a fill of the whole surface: where
        // nothing has been drawn since the last such fill of the same
        // colour, the surface already has it.
        if (lastWholeFill_ == colour)
            changed = ink_;
        lastWholeFill_ = colour;
        ink_ = {};
    } else {
        Inked(changed);
    }
    FillBox(surface, changed, colour);
    Changed(changed);
}

void GdiCanvas::DrawShape(GdiRect box, InsideTest inside) {
    const bool outlined = pen.style != PenStyle::Clear;
    const QRgb penColour = ToRgb(pen.color);
    const QRgb brushColour = ToRgb(brush.color);
    const int penWidth = outlined ? PenWidth(pen) : 0;
    if (deviceImage())
        Defer({Drawing::Kind::Shape, box, inside, penWidth, penColour, brushColour});
    const GdiRect scaled = Scaled(box);
    const int width = outlined ? ScaledWidth(penWidth) : 0;
    DrawShapeOn(shown(), scaled, inside, width, penColour, brushColour);
    Changed(Inked(OnImage(shown(), scaled, width)));
}

void GdiCanvas::Changed(const GdiRect& onShown) {
    if (!onChange_)
        return;
    if (IsEmpty(onShown)) {
        onChange_(QRect());
        return;
    }
    onChange_(LogicalRectCovering(
        QRect(QPoint(onShown.left, onShown.top), QPoint(onShown.right - 1, onShown.bottom - 1)),
        deviceRatio_));
}
