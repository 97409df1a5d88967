// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QPainter;
class QRect;

// A line of text drawn centred at the top of a box, with the pixels of
// QPainter::drawText(box, Qt::AlignHCenter | Qt::AlignTop, text), but shaped
// only when the painter's font changes rather than at every drawing.
class CentredText {
public:
    explicit CentredText(const QString& text);
    // Returns the rectangle its pixels lie within, in the painter's
    // coordinates.
    QRectF Draw(QPainter& painter, const QRect& box);

private:
    QString text_;
    // Laid out as drawText lays out a line, once per font.
    QTextLayout layout_;
    QFont font_;
    // The text's extent in `font_`; below 0 before the first drawing.
    qreal advance_ = -1;
    qreal height_ = -1;
    // What its glyphs and its line take, from the top left of its line.
    QRectF extent_;
};
