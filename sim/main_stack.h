// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The bytes the main thread's stack may grow to, as the system states it;
// 0 where it states no limit. Called on the main thread.
std::size_t MainStackBytes();
