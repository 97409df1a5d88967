// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Shows the program's window as its platform frames it: the desktop's
// window manager, or the page, which is the window's frame in the browser.
void ShowProgramWindow(QWidget& window);
