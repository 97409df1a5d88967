// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_before_shown.h"

#include "window_placement.h"

// The page frames every window alike, and a window is not made before it is
// shown: with Qt 6.4's wasm platform, a dialog whose window was made early
// (winId) leaves the page dead once it has closed, its input reaching the
// main window and none of its widgets.
QMargins FrameBeforeShown(QWidget&) {
    return kDesignedFrame;
}
