// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_before_shown.h"

#include "window_placement.h"

#include <QWidget>
#include <QWindow>

QMargins FrameBeforeShown(QWidget& widget) {
    widget.winId(); // the platform tells a window's frame, if at all, once it is made
    const QMargins frame = widget.windowHandle()->frameMargins();
    return frame.isNull() ? kDesignedFrame : frame;
}
