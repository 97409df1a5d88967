// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

// Where the window's frame goes on a screen whose available area (without
// task bars and docks) is `available`: as stated where it fits there;
// otherwise moved up and left into the area, and where it is still too large,
// shrunk to it.
QRect FittedFrame(const QRect& stated, const QRect& available);

// The frame and caption bar of a window on Windows as the window's stated
// outer size allows for them: taken until the window system tells the real
// ones.
inline constexpr QMargins kDesignedFrame(8, 31, 8, 8);
