// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A single-line text field whose length nothing limits. A text of ordinary
// length is shown as any line edit shows it. A very long one (a paste of
// megabytes) would be measured whole at every repaint, every blink of the
// text cursor and every change of focus, and freeze the window for a good
// part of a second each time; the field then shows the text's beginning, and
// no cursor.
class InputField : public QLineEdit {
public:
    InputField(const QString& text, QWidget* parent);

    static constexpr qsizetype kLongText = 10000;
    bool HoldsLongText() const { return text().size() > kLongText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
