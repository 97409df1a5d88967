// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// A 24-bit colour in blue-green-red byte order: red is 0x0000FF.
using TColor = std::uint32_t;
