// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

class QWidget;

// The frame a top-level widget will have, as far as it can be told before it
// is shown: the platform's, or the designed one while the platform does not
// tell it.
QMargins FrameBeforeShown(QWidget& widget);
