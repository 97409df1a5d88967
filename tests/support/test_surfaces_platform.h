// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A platform for the tests of what a window's surface holds, built into the
// test: Qt's offscreen platform (its screens, fonts and events, configured
// as it is), whose windows and surfaces behave as two kinds of real ones
// do where the offscreen platform's do not:
// - every window's surface is laid over the same memory, blank at each new
//   size, as where each new buffer is mapped where the last one was;
// - with the option "alpha", every window gets an alpha channel whether it
//   asked for one or not, as a 32-bit X visual gives, and its surface is
//   cleared to transparent before each repaint.
// Qt takes it where QT_QPA_PLATFORM names "zuvar-test-surfaces", options
// after a colon: "zuvar-test-surfaces:alpha:configfile=screen.json".

// Whether the application runs on it with the option "alpha".
bool TestSurfacesGiveAlpha();
