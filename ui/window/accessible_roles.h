// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells assistive technology what the program's own widgets are: the plot a
// chart, the spring picture and the formula panels pictures, and the panel
// behind everything a plain pane whose caption is not read out. Installed
// once, before the window is made; later calls do nothing.
void InstallAccessibleRoles();
