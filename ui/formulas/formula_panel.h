// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formula_picture.h"

#include <QFrame>

// One of the two framed panels that show the five update formulas of a step,
// damped or driven: a fixed picture on white inside a 2-pixel sunken edge.
// The panel is pure display: disabled, so it takes no mouse or keyboard input
// and never the focus, yet drawn exactly as an enabled panel.
class FormulaPanel : public QFrame {
public:
    enum class Variant { Damped, Driven };

    // Loads the variant's picture, which is compiled into the program.
    FormulaPanel(Variant variant, QWidget* parent);

    Variant variant() const { return variant_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFrameAsEnabled(QPainter& painter) const;
    // Where the picture goes: from the interior's top-left corner to the
    // point (natural width, natural height) from the panel's outer corner,
    // so it comes out a frame's width short of its natural size each way.
    QRectF pictureRect() const;

    Variant variant_;
    FormulaPicture picture_;
};
