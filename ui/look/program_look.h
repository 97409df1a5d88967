// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The faces the program brings with it, so that its look does not depend on
// the fonts of the machine: Lato for the window, Liberation Serif for the
// formula pictures, renamed "Zuvar Sans" and "Zuvar Serif" so that no face of
// the machine's can stand in for them. Registers them with the application
// the first time it is called; returns whether every face was loaded.
bool RegisterProgramFonts();

// The family name that picks the program's face of `family` ("Zuvar Sans",
// "Zuvar Serif"), even where a face of the machine's carries the same name.
QString ProgramFamily(const QString& family);

// The window's face: Zuvar Sans (Lato) at 11 pixels, in which every label fits the room
// before its field. Hinting and smoothing are fixed here rather than taken
// from the desktop's settings.
QFont WindowFont();

// The same look on every desktop and every Qt 6: the program's style (Fusion
// with the elements it draws itself) with Fusion's standard palette, and the
// program's faces for every window, message boxes included.
// Called once the application object exists, before any window is made.
void UseProgramLook();
