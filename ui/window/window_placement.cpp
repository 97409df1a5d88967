// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <algorithm>

QRect FittedFrame(const QRect& stated, const QRect& available) {
    if (available.contains(stated))
        return stated;
    const int width = std::min(stated.width(), available.width());
    const int height = std::min(stated.height(), available.height());
    // Up and left only as far as needed, never past the area's top left.
    const int left =
        std::max(available.left(), std::min(stated.left(), available.right() + 1 - width));
    const int top =
        std::max(available.top(), std::min(stated.top(), available.bottom() + 1 - height));
    return {left, top, width, height};
}
