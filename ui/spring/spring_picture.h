// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gdi_canvas.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The picture box Image1: a support plate, a zigzag spring hanging straight
// down from it and a ball at its end, at the height the displacement gives.
// It has no surface until the first drawing, which creates a white one of the
// box's size; until then the panel behind it shows through, from then on
// only the surface is painted there. The surface is shown opaque and
// unscaled at the top-left corner (on a screen that scales its pixels, as
// drawn in the screen's pixels), and every drawing operation repaints what
// it changed of the box at the next event pass.
class SpringPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 129;
    static constexpr int kHeight = 673;

    explicit SpringPicture(QWidget* parent = nullptr);

    // Fills the surface white and draws a spring of 30 segments from the
    // support point (60, 10) down to y = trunc(300 − 10·x): 10 pixels per
    // metre, rest at y = 300, positive x upwards. Throws Failure "Invalid
    // floating point operation", after the white fill, when that value does
    // not fit a 64-bit signed integer.
    void RedrawSpring(double x);

    // Draws the plate at the support point, red (black when both points
    // coincide) and filled with the brush the caller left; then, in black,
    // a spring of `segments` segments running straight down from the support
    // point, as long as the distance to the end point, and the ball at its
    // end. Leaves the pen black, 1 pixel wide and solid, the brush black.
    // Draws nothing when `segments` is below 1.
    void DrawSpring(int supportX, int supportY, int endX, int endY, int segments);

    // The drawing surface with its pen and brush; created on first use.
    GdiCanvas& canvas();
    // The surface's pixels, or null while nothing has been drawn.
    const QImage* surface() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RepaintLater(const QRect& changed);

    std::unique_ptr<GdiCanvas> canvas_;
    // What has changed since the last painting, as one rectangle.
    QRect unpainted_;
};
