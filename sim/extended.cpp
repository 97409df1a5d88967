// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extended.h"

#include <cstdint>
#include <new>

namespace {

// The x87 extended format's range in MPFR's terms (0.5 ≤ significand < 1):
// values below 2^16384, the smallest subnormal 2^-16445 = 2^(emin - 1).
constexpr mpfr_exp_t kEmax = 16384;
// The smallest normal value, 2^-16382, has MPFR exponent -16381; the subnormals reach 63 binades
// lower, and -16381 - 63 = -16444.
constexpr mpfr_exp_t kEmin = -16444;

// MPFR's range is a setting of the thread; every operation makes sure it is
// the extended format's before it rounds.
void UseExtendedRange() {
    if (mpfr_get_emin() != kEmin || mpfr_get_emax() != kEmax) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
}

} // namespace

Extended::Extended() {
    // value_ points at this object's own limbs_, so copying must go through mpfr_set; a memberwise
    // copy would leave the new object pointing into the old one. It starts as +0.
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
}

// No subnormal step is needed here: the smallest binary64 magnitude, 2^-1074, lies far above
// 2^-16382.
Extended::Extended(double value) : Extended() {
    UseExtendedRange();
    mpfr_set_d(value_, value, MPFR_RNDN); // exact: 53 bits fit in 64
}

Extended::Extended(std::int64_t value) : Extended() {
    UseExtendedRange();
    mpfr_set_sj(value_, value, MPFR_RNDN); // exact: 64 bits
}

Extended::Extended(const Extended& other) : Extended() {
    mpfr_set(value_, other.value_, MPFR_RNDN); // exact: the same precision
}

Extended& Extended::operator=(const Extended& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

// The range must be set before the operation rounds. Its ternary value then tells
// mpfr_subnormalize which way that first rounding went, so that rounding again to fewer bits gives
// the correct result. Just under 1.5 times 2^-16445, for example, 64 bits can round up to exactly
// 1.5; the tie alone would go to 2, but the ternary value sends it to 1.
template <typename Operation> Extended Extended::Computed(Operation operation) {
    UseExtendedRange();
    Extended result;
    const int ternary = operation(result.value_);
    mpfr_subnormalize(result.value_, ternary, MPFR_RNDN);
    return result;
}

// A value beyond the range comes back as infinity, which ParseExtended turns into a rejection.
Extended Extended::FromDecimal(const std::string& text) {
    return Computed(
        [&](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
}

Extended operator+(const Extended& a, const Extended& b) {
    return Extended::Computed(
        [&](mpfr_ptr r) { return mpfr_add(r, a.value_, b.value_, MPFR_RNDN); });
}

Extended operator-(const Extended& a, const Extended& b) {
    return Extended::Computed(
        [&](mpfr_ptr r) { return mpfr_sub(r, a.value_, b.value_, MPFR_RNDN); });
}

Extended operator*(const Extended& a, const Extended& b) {
    return Extended::Computed(
        [&](mpfr_ptr r) { return mpfr_mul(r, a.value_, b.value_, MPFR_RNDN); });
}

// A nonzero finite number over zero gives infinity and records a division by zero; 0/0 gives NaN
// and records an invalid operation.
Extended operator/(const Extended& a, const Extended& b) {
    return Extended::Computed(
        [&](mpfr_ptr r) { return mpfr_div(r, a.value_, b.value_, MPFR_RNDN); });
}

Extended operator-(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) { return mpfr_neg(r, a.value_, MPFR_RNDN); });
}

Extended sin(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) { return mpfr_sin(r, a.value_, MPFR_RNDN); });
}

Extended sqrt(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) { return mpfr_sqrt(r, a.value_, MPFR_RNDN); });
}

// Zero gives minus infinity and counts as a division by zero; a negative argument gives NaN and
// counts as invalid.
Extended log10(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) { return mpfr_log10(r, a.value_, MPFR_RNDN); });
}

Extended exp10(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) { return mpfr_exp10(r, a.value_, MPFR_RNDN); });
}

// A whole number is never subnormal, and one of up to 64 bits is exact; a
// larger value is whole already.
Extended trunc(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) {
        mpfr_trunc(r, a.value_);
        return 0;
    });
}

// Rounds toward minus infinity, so -0.5 becomes -1 where trunc gives zero.
Extended floor(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) {
        mpfr_floor(r, a.value_);
        return 0;
    });
}

Extended ceil(const Extended& a) {
    return Extended::Computed([&](mpfr_ptr r) {
        mpfr_ceil(r, a.value_);
        return 0;
    });
}

bool operator==(const Extended& a, const Extended& b) {
    return mpfr_equal_p(a.value_, b.value_);
}

// A NaN on either side makes this false, and the comparison does not set the flag that
// InvalidRaised reads.
bool operator<(const Extended& a, const Extended& b) {
    return mpfr_less_p(a.value_, b.value_);
}

bool operator<=(const Extended& a, const Extended& b) {
    return mpfr_lessequal_p(a.value_, b.value_);
}

bool Extended::isnan() const {
    return mpfr_nan_p(value_);
}

bool Extended::isinf() const {
    return mpfr_inf_p(value_);
}

double Extended::ToDouble() const {
    return mpfr_get_d(value_, MPFR_RNDN);
}

// Rounds straight from the 64 bits; going through double first could round twice.
float Extended::ToFloat() const {
    return mpfr_get_flt(value_, MPFR_RNDN);
}

std::optional<std::int64_t> Extended::TruncatedToInt64() const {
    // This has to come before the conversion, which has no way to report NaN or a value out of
    // range. 2^63 - 0.5 still fits, since it truncates to 2^63 - 1; 2^63 does not.
    if (!mpfr_fits_intmax_p(value_, MPFR_RNDZ))
        return std::nullopt;
    const intmax_t whole = mpfr_get_sj(value_, MPFR_RNDZ);
    // intmax_t may be wider than 64 bits, so the range is checked again.
    if (whole < INT64_MIN || whole > INT64_MAX)
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::string Extended::ToHex() const {
    char* text = nullptr;
    if (mpfr_asprintf(&text, "%Ra", value_) < 0)
        throw std::bad_alloc();
    std::string hex(text);
    // MPFR allocated the text, so MPFR's own function has to release it.
    mpfr_free_str(text);
    return hex;
}

// The flags are sticky: once raised they stay until cleared here, so this must run before the
// formula whose faults are wanted.
void Extended::ClearFaults() {
    mpfr_clear_flags();
}

bool Extended::InvalidRaised() {
    return mpfr_nanflag_p();
}

bool Extended::DivisionByZeroRaised() {
    return mpfr_divby0_p();
}

// Covers only results beyond the extended range; RoundedOrFailure detects overflow of binary64
// separately.
bool Extended::OverflowRaised() {
    return mpfr_overflow_p();
}
