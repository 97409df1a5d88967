// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "show_program_window.h"

#include <QWidget>

void ShowProgramWindow(QWidget& window) {
    window.show();
}
