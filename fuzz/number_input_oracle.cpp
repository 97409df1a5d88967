// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_input_oracle.h"

#include "failure.h"
#include "number_input.h"

#include <mpfr.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the oracle is the x87 extended format's reading: fuzz on x86");

namespace {

// The parts of a text of the grammar
//   blanks [sign] digits [separator digits] [(E|e) [sign] digits] blanks
// or none. A plain scan rather than a regular expression: the standard
// library's matcher recurses once per character and would overflow the
// stack on texts of tens of thousands of digits.
struct Parts {
    std::string sign, whole, fraction, exponentSign, exponentDigits;
    bool separator = false;
};

std::optional<Parts> Split(const std::string& text, const std::string& separator) {
    Parts parts;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    const auto sign = [&] {
        return at < text.size() && (text[at] == '+' || text[at] == '-') ? std::string(1, text[at++])
                                                                        : std::string();
    };
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return text.substr(from, at - from);
    };
    skipBlanks();
    parts.sign = sign();
    parts.whole = digits();
    if (text.compare(at, separator.size(), separator) == 0) {
        parts.separator = true;
        at += separator.size();
        parts.fraction = digits();
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        parts.exponentSign = sign();
        parts.exponentDigits = digits();
    }
    skipBlanks();
    if (at != text.size())
        return std::nullopt;
    return parts;
}

struct Expectation {
    bool accepted = false;
    long double value = 0;
};

Expectation Oracle(const std::string& text, const std::string& separator) {
    const std::optional<Parts> parts = Split(text, separator);
    if (!parts)
        return {};
    if (parts->whole.empty() && !parts->separator)
        return {}; // neither a digit nor the separator before the exponent

    // Exponent digits are read while the value read so far is below 500:
    // all of them are read when every digit but the last leaves it below.
    const std::string& exponentDigits = parts->exponentDigits;
    std::string prefix =
        exponentDigits.empty() ? "" : exponentDigits.substr(0, exponentDigits.size() - 1);
    prefix.erase(0, prefix.find_first_not_of('0'));
    if (prefix.size() > 3 || (!prefix.empty() && std::stoi(prefix) >= 500))
        return {};
    std::string significant = exponentDigits;
    significant.erase(0, significant.find_first_not_of('0'));
    const int exponent =
        (parts->exponentSign == "-" ? -1 : 1) * (significant.empty() ? 0 : std::stoi(significant));

    const std::string canonical =
        (parts->sign == "-" ? "-" : "") + (parts->whole.empty() ? "0" : parts->whole) + "." +
        (parts->fraction.empty() ? "0" : parts->fraction) + "e" + std::to_string(exponent);
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    char* end = nullptr;
    errno = 0;
    const long double value = strtold_l(canonical.c_str(), &end, cLocale);
    if (end != canonical.c_str() + canonical.size())
        std::abort();
    // Beyond the extended range: no value. Below it: zero or subnormal.
    if (errno == ERANGE && std::isinf(value))
        return {};
    return {true, value};
}

// The exact value in MPFR's hexadecimal notation, as Extended writes it.
std::string Hex(long double value) {
    mpfr_t exact;
    mpfr_init2(exact, 64);
    mpfr_set_ld(exact, value, MPFR_RNDN);
    char* text = nullptr;
    mpfr_asprintf(&text, "%Ra", exact);
    std::string hex(text);
    mpfr_free_str(text);
    mpfr_clear(exact);
    return hex;
}

[[noreturn]] void Mismatch(const std::string& text, const std::string& separator,
                           const char* what) {
    std::fprintf(stderr, "mismatch for '%s' with separator '%s': %s\n", text.c_str(),
                 separator.c_str(), what);
    std::abort();
}

} // namespace

std::string Separator(std::uint8_t selector) {
    return selector == ',' ? "," : selector == 0x02 ? "\xD9\xAB" : ".";
}

void CheckAgainstOracle(const std::string& text, const std::string& separator) {
    const Expectation expected = Oracle(text, separator);
    const std::optional<Extended> actual = ParseExtended(text, separator);
    if (expected.accepted != actual.has_value())
        Mismatch(text, separator, expected.accepted ? "rejected" : "accepted");
    if (actual && actual->ToHex() != Hex(expected.value))
        Mismatch(text, separator,
                 ("value " + actual->ToHex() + ", expected " + Hex(expected.value)).c_str());

    // The stored field: the value rounded to binary64, or the exact failure.
    const double expectedStored = static_cast<double>(expected.value); // the x87 rounding
    const bool overflow = expected.accepted && std::isinf(expectedStored);
    try {
        const double stored = ReadFloatField(text, separator);
        if (!expected.accepted || overflow ||
            std::memcmp(&stored, &expectedStored, sizeof stored) != 0)
            Mismatch(text, separator, "stored value differs");
    } catch (const Failure& failure) {
        const std::string invalid = "'" + text + "' is not a valid floating point value";
        if (failure.message() != (overflow ? std::string("Floating point overflow") : invalid))
            Mismatch(text, separator, "failure message differs");
        if (!overflow && expected.accepted)
            Mismatch(text, separator, "an accepted text failed");
    }
}
