// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number input against an oracle written apart from it: a regular
// expression for the grammar, a numeric check of the exponent's digits, and
// the C library's correctly rounded conversion to the x87 extended format
// (glibc's strtold_l) for the value, which the program's own arithmetic must
// match bit for bit, subnormals included.
#include "failure.h"
#include "number_input.h"

#include <mpfr.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the oracle is the x87 extended format's reading: fuzz on x86");

namespace {

// The first byte of an input picks the separator: ',' a comma, 0x02 the
// Arabic decimal separator (two bytes in UTF-8), anything else the period.
std::string Separator(std::uint8_t selector) {
    return selector == ',' ? "," : selector == 0x02 ? "\xD9\xAB" : ".";
}

// blanks [sign] digits [separator digits] [(E|e) [sign] digits] blanks
const std::regex& Grammar(const std::string& separator) {
    static std::map<std::string, std::regex> grammars;
    auto found = grammars.find(separator);
    if (found == grammars.end()) {
        const std::string sep = separator == "." ? "\\." : separator;
        found = grammars
                    .emplace(separator, std::regex("^ *([+-]?)([0-9]*)(" + sep +
                                                   "([0-9]*))?([eE]([+-]?)([0-9]*))? *$"))
                    .first;
    }
    return found->second;
}

struct Expectation {
    bool accepted = false;
    long double value = 0;
};

Expectation Oracle(const std::string& text, const std::string& separator) {
    const std::regex& grammar = Grammar(separator);
    std::smatch m;
    if (!std::regex_match(text, m, grammar))
        return {};
    const std::string sign = m[1], whole = m[2], fraction = m[4], exponentSign = m[6],
                      exponentDigits = m[7];
    if (whole.empty() && !m[3].matched)
        return {}; // neither a digit nor the separator before the exponent

    // Exponent digits are read while the value read so far is below 500:
    // all of them are read when every digit but the last leaves it below.
    std::string prefix =
        exponentDigits.empty() ? "" : exponentDigits.substr(0, exponentDigits.size() - 1);
    prefix.erase(0, prefix.find_first_not_of('0'));
    if (prefix.size() > 3 || (!prefix.empty() && std::stoi(prefix) >= 500))
        return {};
    std::string significant = exponentDigits;
    significant.erase(0, significant.find_first_not_of('0'));
    const int exponent =
        (exponentSign == "-" ? -1 : 1) * (significant.empty() ? 0 : std::stoi(significant));

    const std::string canonical = (sign == "-" ? "-" : "") + (whole.empty() ? "0" : whole) + "." +
                                  (fraction.empty() ? "0" : fraction) + "e" +
                                  std::to_string(exponent);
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 512)
        return 0;
    const std::string separator = Separator(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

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
    return 0;
}
