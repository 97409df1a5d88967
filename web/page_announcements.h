// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A screen reader reads nothing of what the page's canvas shows: each message
// box's title and text are also written into the page's live region
// (#announcement-title and #announcement-text in #announcement) while the box
// is open, where a screen reader announces them and a test reads them.
void AnnounceMessageBoxesInThePage();
