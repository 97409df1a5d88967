// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Random parameters and states, zero, negative, subnormal and huge among
// them: every step either leaves finite fields or fails with one of the
// three faults, at the formula a plain reference computation says, keeping
// the fields assigned before it.
#include "bits.h"
#include "failure.h"
#include "oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

using Ext = long double;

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

// Rounds a formula's finite extended result to binary64, or names its fault.
std::optional<std::string> Assign(Ext value, double& field) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded))
        return "Floating point overflow";
    field = rounded;
    return std::nullopt;
}

Expected Reference(const OscillatorParameters& p, OscillatorState s, ForceLaw law) {
    Expected e{s, std::nullopt};
    Ext force = -Ext(p.k) * s.x - Ext(p.B) * s.v;
    if (law == ForceLaw::Driven)
        force += Ext(p.F0) * std::sin(Ext(p.Omega) * s.t);
    if ((e.failure = Assign(force, e.state.F)))
        return e;
    if (p.m == 0) {
        e.failure =
            e.state.F == 0 ? "Invalid floating point operation" : "Floating point division by zero";
        return e;
    }
    if ((e.failure = Assign(Ext(e.state.F) / p.m, e.state.a)))
        return e;
    if ((e.failure = Assign(Ext(e.state.v) + Ext(e.state.a) * e.state.dt, e.state.v)))
        return e;
    if ((e.failure = Assign(Ext(e.state.x) + Ext(e.state.v) * e.state.dt, e.state.x)))
        return e;
    e.failure = Assign(Ext(e.state.t) + e.state.dt, e.state.t);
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
