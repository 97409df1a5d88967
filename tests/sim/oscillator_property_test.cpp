// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Random parameters and states, zero, negative, subnormal and huge among
// them: every step either leaves finite fields or fails with one of the
// three faults, at the formula a plain reference computation says, keeping
// the fields assigned before it. The reference calls MPFR directly, one
// rounding to 64 bits per operation, without the subnormal rounding of the
// program's arithmetic: no intermediate value of a step whose fields are
// binary64 comes near the extended format's limits.
#include "bits.h"
#include "failure.h"
#include "oscillator.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

// A binary64 value from a mix that favours the edges.
double Draw(std::mt19937_64& random) {
    constexpr double kSpecial[] = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1,
                                   15,
                                   std::numeric_limits<double>::denorm_min(),
                                   -std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::max(),
                                   1e-308,
                                   1e308,
                                   1e154,
                                   1e-154};
    switch (random() % 4) {
    case 0:
        return kSpecial[random() % std::size(kSpecial)];
    case 1: { // any finite bit pattern
        double value;
        do
            value = std::bit_cast<double>(random());
        while (!std::isfinite(value));
        return value;
    }
    case 2:
        return std::uniform_real_distribution<double>(-1e3, 1e3)(random);
    default:
        return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                          static_cast<int>(random() % 2100) - 1075);
    }
}

// The step computed plainly, formula by formula: the expected fields and
// the failure, if any.
struct Expected {
    OscillatorState state;
    std::optional<std::string> failure;
};

// A value with a 64-bit significand; each operation below rounds once.
class Reference64 {
public:
    explicit Reference64(double value) {
        mpfr_init2(value_, 64);
        mpfr_set_d(value_, value, MPFR_RNDN);
    }
    Reference64(const Reference64&) = delete;
    Reference64& operator=(const Reference64&) = delete;
    ~Reference64() { mpfr_clear(value_); }

    Reference64& Times(double factor) {
        mpfr_mul_d(value_, value_, factor, MPFR_RNDN);
        return *this;
    }
    Reference64& Plus(double term) {
        mpfr_add_d(value_, value_, term, MPFR_RNDN);
        return *this;
    }
    Reference64& DividedBy(double divisor) {
        mpfr_div_d(value_, value_, divisor, MPFR_RNDN);
        return *this;
    }
    Reference64& Sine() {
        mpfr_sin(value_, value_, MPFR_RNDN);
        return *this;
    }
    Reference64& Minus(const Reference64& other) {
        mpfr_sub(value_, value_, other.value_, MPFR_RNDN);
        return *this;
    }
    Reference64& Plus(const Reference64& other) {
        mpfr_add(value_, value_, other.value_, MPFR_RNDN);
        return *this;
    }
    double Rounded() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
};

// Rounds a formula's finite extended result to binary64, or names its fault.
std::optional<std::string> Assign(const Reference64& value, double& field) {
    const double rounded = value.Rounded();
    if (std::isinf(rounded))
        return "Floating point overflow";
    field = rounded;
    return std::nullopt;
}

Expected Reference(const OscillatorParameters& p, OscillatorState s, ForceLaw law) {
    Expected e{s, std::nullopt};
    Reference64 force(-p.k);
    force.Times(s.x).Minus(Reference64(p.B).Times(s.v));
    if (law == ForceLaw::Driven) {
        Reference64 driving(p.Omega);
        force.Plus(driving.Times(s.t).Sine().Times(p.F0));
    }
    if ((e.failure = Assign(force, e.state.F)))
        return e;
    if (p.m == 0) {
        e.failure =
            e.state.F == 0 ? "Invalid floating point operation" : "Floating point division by zero";
        return e;
    }
    if ((e.failure = Assign(Reference64(e.state.F).DividedBy(p.m), e.state.a)))
        return e;
    if ((e.failure = Assign(Reference64(e.state.a).Times(e.state.dt).Plus(e.state.v), e.state.v)))
        return e;
    if ((e.failure = Assign(Reference64(e.state.v).Times(e.state.dt).Plus(e.state.x), e.state.x)))
        return e;
    e.failure = Assign(Reference64(e.state.t).Plus(e.state.dt), e.state.t);
    return e;
}

TEST(OscillatorProperty, EveryStepIsFiniteOrFailsWhereTheReferenceDoes) {
    std::mt19937_64 random(20261215);
    int failures = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const OscillatorParameters p{Draw(random), Draw(random), Draw(random), Draw(random),
                                     Draw(random)};
        Oscillator model;
        model.ResetForRun(p, Draw(random));
        for (int step = 0; step < 8; ++step) {
            const ForceLaw law = random() % 2 ? ForceLaw::Driven : ForceLaw::Damped;
            const Expected expected = Reference(p, model.state(), law);
            std::optional<std::string> failure;
            try {
                model.AdvanceStep(law);
            } catch (const Failure& f) {
                failure = f.what();
            }
            const OscillatorState& s = model.state();
            const std::string where =
                "trial " + std::to_string(trial) + " step " + std::to_string(step);
            ASSERT_EQ(expected.failure, failure) << where;
            ASSERT_EQ(Bits(expected.state.F), Bits(s.F)) << where;
            ASSERT_EQ(Bits(expected.state.a), Bits(s.a)) << where;
            ASSERT_EQ(Bits(expected.state.v), Bits(s.v)) << where;
            ASSERT_EQ(Bits(expected.state.x), Bits(s.x)) << where;
            ASSERT_EQ(Bits(expected.state.t), Bits(s.t)) << where;
            for (double field : {s.F, s.a, s.v, s.x, s.t})
                ASSERT_TRUE(std::isfinite(field)) << where;
            if (failure) {
                ++failures;
                break;
            }
        }
    }
    // The draw reaches every kind of outcome, not only the quiet one.
    EXPECT_GT(failures, 1000);
}

} // namespace
