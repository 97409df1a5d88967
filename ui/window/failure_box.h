// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Shows a failure's message in a modal error box with an OK button and
// waits until it is closed. A short message stands in an ordinary message
// box. A long one (a field may hold megabytes, and its message quotes it) is
// broken into lines of kLongMessageLineLength characters, wherever they fall,
// and shown in a scrolling list that lays out only the lines in view, so the
// box appears at once, stays within the screen, and still holds the whole
// message.
void ShowFailureBox(QWidget* parent, const QString& caption, const QString& message);

inline constexpr qsizetype kLongMessageLength = 120;
inline constexpr int kLongMessageLineLength = 80;
