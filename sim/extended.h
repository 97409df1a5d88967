// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Before mpfr.h, which declares its intmax_t functions only after it.
#include <cstdint>

#include <mpfr.h>

#include <optional>
#include <string>

// A number of the extended format: a 64-bit significand in the exponent range
// of the x87 extended format, subnormals included (2^-16445 up to just below
// 2^16384). Every operation is correctly rounded, to nearest with ties to
// even, by MPFR, so the bits are the same on every processor. Conversions
// from binary64 and from integers of up to 64 bits are exact.
//
// Invalid operations, divisions by zero and overflows are recorded as they
// happen; EvaluateRounded (extended_arithmetic.h) reads them.
class Extended {
public:
    Extended();
    Extended(double value);       // NOLINT: a binary64 value is an extended one
    Extended(std::int64_t value); // NOLINT: likewise a 64-bit integer
    Extended(int value) : Extended(std::int64_t{value}) {} // NOLINT
    Extended(const Extended& other);
    Extended& operator=(const Extended& other);
    ~Extended() = default;

    // The value of a decimal text of the form [sign] digits ['e' [sign]
    // digits], correctly rounded; number input hands it no other form.
    static Extended FromDecimal(const std::string& text);

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a);
    friend Extended sin(const Extended& a);
    friend Extended sqrt(const Extended& a);
    friend Extended log10(const Extended& a);
    friend Extended exp10(const Extended& a);
    // To a whole number: toward zero, down, up.
    friend Extended trunc(const Extended& a);
    friend Extended floor(const Extended& a);
    friend Extended ceil(const Extended& a);

    friend bool operator==(const Extended& a, const Extended& b);
    friend bool operator<(const Extended& a, const Extended& b);
    friend bool operator<=(const Extended& a, const Extended& b);
    friend bool operator>(const Extended& a, const Extended& b) { return b < a; }
    friend bool operator>=(const Extended& a, const Extended& b) { return b <= a; }

    bool isnan() const;
    bool isinf() const;

    // Rounded to nearest binary64 or single precision, subnormal results as
    // those formats have them; beyond their range, infinity.
    double ToDouble() const;
    float ToFloat() const;
    // The whole number toward zero, or nothing when it lies outside the
    // 64-bit signed range or the value is no number.
    std::optional<std::int64_t> TruncatedToInt64() const;

    // The exact value in hexadecimal, as MPFR writes it ("0x1.8p+0").
    std::string ToHex() const;

    // The faults recorded since the last ClearFaults.
    static void ClearFaults();
    static bool InvalidRaised();
    static bool DivisionByZeroRaised();
    static bool OverflowRaised();

private:
    // The significand lives inside the object, so a value needs no heap.
    static constexpr mpfr_prec_t kPrecision = 64;
    static constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;

    // A new value from an MPFR operation that rounds into the given value
    // and returns its ternary value: rounded in the extended format's range,
    // then to the subnormal precision where the result is that small.
    template <typename Operation> static Extended Computed(Operation operation);

    mpfr_t value_;
    mp_limb_t limbs_[kLimbs];
};
