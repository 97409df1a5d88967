// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "centred_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

CentredText::CentredText(const QString& text) : text_(text) {}

QRectF CentredText::Draw(QPainter& painter, const QRect& box) {
    if (advance_ < 0 || painter.font() != font_) {
        font_ = painter.font();
        const QFontMetricsF metrics(font_);
        layout_.clearLayout();
        layout_.setText(text_);
        layout_.setFont(font_);
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        QTextLine line = layout_.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout_.endLayout();
        // The width drawText centres: the line's natural width, which for
        // unhinted glyphs at fractional positions is not the advance.
        advance_ = line.naturalTextWidth();
        height_ = metrics.height();
        extent_ = QRectF(0, 0, advance_, height_) |
                  metrics.boundingRect(text_).translated(0, metrics.ascent());
    }
    // A box too small for the text, where drawText clips, is left to it.
    if (advance_ > box.width() || height_ > box.height()) {
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text_);
        return box;
    }
    // Where drawText puts it: half the room left over, unrounded.
    const QPointF at(box.x() + (box.width() - advance_) / 2, box.y());
    layout_.draw(&painter, at);
    return extent_.translated(at);
}
