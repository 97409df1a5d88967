// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// Number input against an oracle written apart from it: a scan of the
// grammar, a numeric check of the exponent's digits, and the C library's
// correctly rounded conversion to the x87 extended format (glibc's
// strtold_l) for the value, which the program's own arithmetic must match
// bit for bit, subnormals included. A mismatch is printed and aborts.
void CheckAgainstOracle(const std::string& text, const std::string& separator);

// The separator an input's first byte picks: ',' a comma, 0x02 the Arabic
// decimal separator (two bytes in UTF-8), anything else the period.
std::string Separator(std::uint8_t selector);
