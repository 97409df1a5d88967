// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

// For programs that choose their platform themselves: the offscreen platform
// with the tests' screen of 1920 × 1080, on which the window stands at its
// stated place and size, or the screen the program was built for.
// ZUVAR_OFFSCREEN_SCREEN names the screen's file.
inline void UseOffscreenTestScreen() {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" ZUVAR_OFFSCREEN_SCREEN));
}
