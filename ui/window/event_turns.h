// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a run's loop gives the window system its turn: the sleep between two
// steps and the pass over the pending events. The browser's build has its
// own (web/event_turns.cpp), since a page shows nothing and delivers no
// click until the program hands the browser its turn.
void SleepBetweenSteps(int milliseconds);
void ProcessPendingWindowEvents();
