// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "centred_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

CentredText::CentredText(const QString& text) : layout_(text) {
    layout_.setTextFormat(Qt::PlainText);
}

QRectF CentredText::Draw(QPainter& painter, const QRect& box) {
    if (advance_ < 0 || painter.font() != font_) {
        font_ = painter.font();
        const QFontMetricsF metrics(font_);
        advance_ = metrics.horizontalAdvance(layout_.text());
        height_ = metrics.height();
        extent_ = QRectF(0, 0, advance_, height_) |
                  metrics.boundingRect(layout_.text()).translated(0, metrics.ascent());
    }
    // A box too small for the text, where drawText clips, is left to it.
    if (advance_ > box.width() || height_ > box.height()) {
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, layout_.text());
        return box;
    }
    // Where drawText puts it: half the room left over, unrounded.
    const QPointF at(box.x() + (box.width() - advance_) / 2, box.y());
    painter.drawStaticText(at, layout_);
    return extent_.translated(at);
}
