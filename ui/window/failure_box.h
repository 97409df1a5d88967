// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

#include <vector>

// Shows a failure's message, as plain text, in a modal error box with an OK
// button and waits until it is closed. A message that a screen shows
// comfortably stands in an ordinary message box, which wraps it at its
// blanks. A longer one (a field may hold megabytes, and its message quotes
// it), or one with a stretch without blanks too long for a line, is broken
// into lines of at most kLongMessageLineLength characters, at blanks where it
// has them, and shown in a scrolling list that lays out only the lines in
// view, so the box appears at once, stays within the screen, and still holds
// the whole message.
void ShowFailureBox(QWidget* parent, const QString& caption, const QString& message);

inline constexpr qsizetype kLongMessageLength = 600;
inline constexpr int kLongMessageLineLength = 80;

// Whether the message goes to the scrolling list.
bool IsLongMessage(const QString& message);

// Where each line of the message begins and how long it is: at most
// kLongMessageLineLength characters, ending before a blank where the message
// has one in reach (the blank itself is dropped), else cut at that length.
struct MessageLine {
    qsizetype start;
    qsizetype length;
};
std::vector<MessageLine> BreakIntoLines(const QString& message);
