// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tcolor.h"

#include <array>

// Runs cycle through red, green, blue and black by their index.
constexpr TColor RunColor(int runIndex) {
    constexpr std::array<TColor, 4> palette{0x0000FF, 0x008000, 0xFF0000, 0x000000};
    return palette[static_cast<unsigned>(runIndex) % palette.size()];
}
