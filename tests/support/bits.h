// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

// A double written so that two different bit patterns never read the same.
inline std::string Bits(double value) {
    std::ostringstream out;
    out << std::setprecision(17) << value << " [0x" << std::hex
        << std::bit_cast<std::uint64_t>(value) << "]";
    return out.str();
}

#define EXPECT_SAME_BITS(expected, actual) EXPECT_EQ(Bits(expected), Bits(actual))
