// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// A Start handled in the event pass of a run runs inside that pass, so runs
// can nest one inside another as deep as the user keeps pressing Stop and
// Start. Each level holds the frames of one run loop and one event pass: 1.2
// KiB in the optimised build, 2.5 KiB under AddressSanitizer, as measured in
// the real window. The budget per level is well above both.
inline constexpr std::size_t kStackBytesPerNestedRun = 16 * 1024;

// How many runs may nest before a stack of the given size could run out:
// half of it (8 MiB where there is no limit, 0; at most 512 MiB) over the
// budget per level, 256 with the usual 8 MiB.
int NestedRunLimitFor(std::size_t stackBytes);

// The same for the main thread's stack, as the system states it.
int NestedRunLimit();
