// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boxes that Qt frames in the page (a failure's box) show the program's
// icon in their title bar rather than Qt's logo. The page has no icon theme:
// the icon comes in the program, drawn at the sizes Qt's title bar asks for.
void UseProgramIconInThePage();
