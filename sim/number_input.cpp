// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_input.h"

#include "extended_arithmetic.h"
#include "failure.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kExponentDigitLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// More significant digits than any value of the extended format, or any
// point halfway between two of them, has (about 11,500 for the smallest
// subnormals): a number cut to that many, with a 1 after them where the cut
// dropped anything but zeros, lies between the same two such points and so
// rounds the same, and reading it costs the same however long the text.
constexpr std::size_t kSignificantDigits = 20000;

// Cuts `digits` (no leading zeros) to kSignificantDigits, keeping the
// dropped digits' weight in `exponent`.
void CutToSignificantDigits(std::string& digits, long long& exponent) {
    if (digits.size() <= kSignificantDigits)
        return;
    const bool droppedNonZero =
        digits.find_first_not_of('0', kSignificantDigits) != std::string::npos;
    exponent += static_cast<long long>(digits.size() - kSignificantDigits);
    digits.resize(kSignificantDigits);
    if (droppedNonZero) {
        digits += '1';
        exponent -= 1;
    }
}

// The accepted text rewritten as a whole number of digits times a power of
// ten: sign, digits, 'e', exponent. It holds no decimal point, whose
// character a conversion might take from the process's locale. Nothing when
// the text does not match.
std::optional<std::string> Normalise(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ')
            ++i;
    };

    // A run of digits, copied whole: a field may hold megabytes.
    auto copyDigits = [&](std::string& to) {
        const std::size_t first = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        to.append(text.substr(first, i - first));
        return i - first;
    };

    skipBlanks();
    std::string sign;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        sign = text[i++];

    std::string digits;
    bool mantissaSeen = copyDigits(digits) > 0;
    long long fractionDigits = 0;
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissaSeen = true;
        fractionDigits = static_cast<long long>(copyDigits(digits));
    }
    if (!mantissaSeen)
        return std::nullopt;

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        while (i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit)
            exponent = exponent * 10 + (text[i++] - '0');
        if (negative)
            exponent = -exponent;
    }

    skipBlanks();
    if (i != n)
        return std::nullopt;

    exponent -= fractionDigits;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) // "0", "." and "-." read as zero, keeping the sign
        digits = "0";
    CutToSignificantDigits(digits, exponent);
    return sign + digits + 'e' + std::to_string(exponent);
}

} // namespace

std::optional<Extended> ParseExtended(std::string_view text, std::string_view separator) {
    const std::optional<std::string> normalised = Normalise(text, separator);
    if (!normalised)
        return std::nullopt;
    // The grammar has no infinity: an infinite value lies beyond the range.
    Extended value = Extended::FromDecimal(*normalised);
    if (value.isinf())
        return std::nullopt;
    return value;
}

std::string InvalidFloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

double ReadFloatField(const std::string& text, std::string_view separator) {
    const std::optional<Extended> value = ParseExtended(text, separator);
    if (!value)
        throw Failure(InvalidFloatMessage(text));
    return EvaluateRounded([&] { return *value; });
}
