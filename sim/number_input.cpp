// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_input.h"

#include "extended_arithmetic.h"
#include "failure.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kExponentDigitLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The accepted text rewritten for strtold in the C locale: sign, digits,
// '.', digits, 'e', exponent. Nothing when the text does not match.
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
        return i > first;
    };

    std::string out;
    out.reserve(n + 8);
    skipBlanks();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        out += text[i++];

    bool mantissaSeen = copyDigits(out);
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissaSeen = true;
        out += '.';
        copyDigits(out);
    }
    if (!mantissaSeen)
        return std::nullopt;
    // strtold needs a digit in the mantissa; "." and "-." read as zero.
    if (out.back() == '.' && (out.size() == 1 || !IsDigit(out[out.size() - 2])))
        out += '0';

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        int exponent = 0;
        while (i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit)
            exponent = exponent * 10 + (text[i++] - '0');
        out += negative ? "e-" : "e";
        out += std::to_string(exponent);
    }

    skipBlanks();
    if (i != n)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<long double> ParseExtended(std::string_view text, std::string_view separator) {
    const std::optional<std::string> normalised = Normalise(text, separator);
    if (!normalised)
        return std::nullopt;

    // strtold reads the radix character of LC_NUMERIC; the normalised text
    // always uses '.', so read it under the C locale.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    errno = 0;
    const long double value = strtold_l(normalised->c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
}

std::string InvalidFloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

double ReadFloatField(const std::string& text, std::string_view separator) {
    const std::optional<long double> value = ParseExtended(text, separator);
    if (!value)
        throw Failure(InvalidFloatMessage(text));
    // The value passes through memory so that the rounding happens after the
    // flags are cleared.
    volatile long double extended = *value;
    ClearFloatingPointFlags();
    return EvaluateRounded([&] { return extended; });
}
