// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tcolor.h"

#include <QRgb>

// A TColor holds blue, green and red from the high byte down; Qt's colours
// hold them the other way round.
inline QRgb ToRgb(TColor color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
