// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_field.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

namespace {

// Margins inside the frame, as the line edit keeps them.
constexpr int kHorizontalMargin = 2;
constexpr qsizetype kShownCharacters = 256; // more than any field is wide

} // namespace

InputField::InputField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setMaxLength(std::numeric_limits<int>::max());
    // The line edit's text control, which blinks the cursor with a timer.
    for (QObject* child : children())
        child->installEventFilter(this);
}

bool InputField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Timer && HoldsLongText())
        return true;
    return QLineEdit::eventFilter(watched, event);
}

// The line edit places its cursor when the focus comes and goes; with a long
// text the field has no cursor to place, only a frame to redraw.
void InputField::focusInEvent(QFocusEvent* event) {
    if (!HoldsLongText()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QWidget::focusInEvent(event);
    update();
}

void InputField::focusOutEvent(QFocusEvent* event) {
    if (!HoldsLongText()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QWidget::focusOutEvent(event);
    update();
}

void InputField::paintEvent(QPaintEvent* event) {
    if (!HoldsLongText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    painter.setClipRect(contents);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, text().left(kShownCharacters));
}
