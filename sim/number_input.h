// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extended.h"

#include <optional>
#include <string>
#include <string_view>

// Number input of the six fields. Grammar, with `separator` the locale's
// decimal separator (one UTF-8 character) and blank meaning the space only:
//
//   blanks [sign] digits [separator digits] [(E|e) [sign] digits] blanks
//
// with at least one digit or the separator before the exponent. An exponent
// without digits counts as 0, and its digits are read only while its value
// stays below 500, so a longer exponent leaves digits over and is invalid.

// The text's value in extended precision, or nothing when the text does not
// match the grammar or its value lies beyond the extended range. Values too
// small for that range become zero or subnormal.
std::optional<Extended> ParseExtended(std::string_view text, std::string_view separator);

// The value stored into a field: the extended value rounded to binary64.
// Throws Failure "'<text>' is not a valid floating point value" for a text
// that ParseExtended rejects, and "Floating point overflow" for a value
// beyond the binary64 range.
double ReadFloatField(const std::string& text, std::string_view separator);

std::string InvalidFloatMessage(const std::string& text);
