// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// A platform theme such as a desktop brings (KDE's, GNOME's, qt6ct's): a
// palette of its own, in colours no style of Qt's has, and a style of its
// own to start with (Qt's Windows style). Qt takes it at the application's
// start where QT_QPA_PLATFORMTHEME names "zuvar-odd-colours"; it is built
// into the test, so no plugin folder is needed.

// Its palette: every role of every group set, each to a colour of its own.
QPalette OddColoursPalette();

// Whether Qt took the theme for this application.
bool OddColoursThemeInUse();
