// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

// A line drawn with a dashed or dotted pen, kept as a picture and stamped
// wherever a line of the same pen and extent is wanted. Qt strokes a dashed
// pen through its general path, dash by dash; copying the picture costs a
// small part of that. The pattern of an aliased line starts at
// its first point and shifts with it by whole pixels, so every copy has the
// pixels of a line drawn there.
class DottedLineStamp {
public:
    // Draws the line from `from` to `from + extent` with `pen`, as
    // QPainter::drawLine would. The picture is kept while the pen and the
    // extent stay as they are; a painter that does not map its pixels one to
    // one onto the device's, or that anti-aliases, draws the line itself.
    // Returns a box, in the painter's coordinates, that holds every pixel
    // drawn.
    QRect Draw(QPainter& painter, QPoint from, QPoint extent, const QPen& pen);
    // The box of the pixels Draw would set with a picture, exactly (empty
    // for none); nothing where it would draw the line itself.
    std::optional<QRect> StampedBox(const QPainter& painter, QPoint from, QPoint extent,
                                    const QPen& pen);

private:
    static bool Stamps(const QPainter& painter);
    void Make(QPoint extent, const QPen& pen);

    QImage picture_;       // the lit pixels, on transparent ones
    QPoint pictureOffset_; // the picture's top left from the line's first point
    // The picture's lit pixels as runs of one colour along its rows. Where
    // each is opaque they can be set on an image as they are, a step per
    // pixel, where blending the picture costs several per pixel of its box.
    struct LitRun {
        int row, left, length;
        QRgb colour;
    };
    std::vector<LitRun> litRuns_;
    bool opaque_ = false;
    bool made_ = false;
    QPoint extent_;
    QPen pen_;
};
