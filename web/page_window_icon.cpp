// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_window_icon.h"

#include <QApplication>
#include <QIcon>

void UseProgramIconInThePage() {
    // Qt's title bar draws the icon 10 pixels high, times the device's
    // pixel ratio.
    QIcon icon;
    for (int size : {10, 20, 30})
        icon.addFile(QStringLiteral(":/icon/zuvar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
}
