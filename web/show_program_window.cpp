// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "show_program_window.h"

#include <QWidget>

// The window fills the page's box, which the page makes as large as the
// window's client area. Its flags are set before it is first shown: a
// shown window made frameless is made anew, and Qt 6.8's wasm platform
// then keeps it as the focus window without activating its widgets, so no
// field would show its caret or its focus. The platform activates a window
// as it makes it, before its widgets are visible, and Qt then passes the
// focus on from the widget that holds it: it is given back.
void ShowProgramWindow(QWidget& window) {
    QWidget* const focused = window.focusWidget();
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.showFullScreen();
    if (focused)
        focused->setFocus();
}
