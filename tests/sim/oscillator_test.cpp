// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bits.h"
#include "extended.h"
#include "failure.h"
#include "oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Takes an oscillator model from a reset through one or more steps and holds its fields against
// worked values. A step builds on what the previous one left: force from the old displacement and
// velocity, then acceleration, velocity, displacement from the new velocity, and last the time.
// Expected rows therefore depend on the number of steps since the reset and on the force law of
// each. Worked rows are compared bit for bit, while range, underflow and stability are checked
// with bounds or plain equality. The failure cases also check how far an abandoned step got.
OscillatorParameters Defaults() {
    return {.m = 1, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1};
}

// The members stand in the order in which a step assigns them, and the positional brace lists
// below rely on it. A step that fails at one field leaves that field and those after it unchanged.
struct ExpectedStep {
    double F, a, v, x, t;
};

// Comparing bits tells -0.0 from 0.0, which EXPECT_EQ does not; the two zero-mass cases without a
// force differ in just that sign.
void ExpectState(const ExpectedStep& expected, const OscillatorState& s) {
    EXPECT_SAME_BITS(expected.F, s.F);
    EXPECT_SAME_BITS(expected.a, s.a);
    EXPECT_SAME_BITS(expected.v, s.v);
    EXPECT_SAME_BITS(expected.x, s.x);
    EXPECT_SAME_BITS(expected.t, s.t);
}

TEST(Oscillator, ResetSetsTimeVelocityAndStep) {
    Oscillator model;
    model.ResetForRun(Defaults(), 15);
    model.AdvanceStep(ForceLaw::Damped);
    model.ResetForRun({.m = 2, .k = 3, .B = 4, .F0 = 5, .Omega = 6}, -7);
    EXPECT_EQ(model.state().x, -7);
    EXPECT_EQ(model.state().v, 0);
    EXPECT_EQ(model.state().t, 0);
    // This is the bit pattern of the binary64 value nearest to 0.05.
    EXPECT_SAME_BITS(std::bit_cast<double>(std::uint64_t{0x3FA999999999999A}), model.state().dt);
    EXPECT_EQ(model.parameters().Omega, 6);
    // F and a are not reset: each step writes them first.
    EXPECT_EQ(model.state().F, -15);
}

TEST(Oscillator, DampedStepsMatchTheWorkedExampleToTheBit) {
    Oscillator model;
    model.ResetForRun(Defaults(), 15);
    const ExpectedStep steps[] = {
        {-15, -15, -0.75, 14.9625, 0.05},
        {-14.887500000000001, -14.887500000000001, -1.494375, 14.88778125, 0.1},
        {-14.73834375, -14.73834375, -2.2312921875000002, 14.776216640625, 0.15000000000000002},
    };
    // No reset between the rows: each one continues from the state the row before it checked.
    for (const ExpectedStep& expected : steps) {
        model.AdvanceStep(ForceLaw::Damped);
        ExpectState(expected, model.state());
    }
}

TEST(Oscillator, DrivenStepsMatchTheWorkedExampleToTheBit) {
    Oscillator model;
    model.ResetForRun(Defaults(), 15);
    model.AdvanceStep(ForceLaw::Driven); // sin 0 = 0: the damped first step
    ExpectState({-15, -15, -0.75, 14.9625, 0.05}, model.state());
    // The sine takes the time before the step, 0.05: F = -14.8875 + sin(0.05), about -14.83752.
    model.AdvanceStep(ForceLaw::Driven);
    ExpectState(
        {-14.837520830729321, -14.837520830729321, -1.491876041536466, 14.887906197923177, 0.1},
        model.state());
}

TEST(Oscillator, TimeIsRepeatedAdditionAndCrossesFiftyAtStep1001) {
    Oscillator model;
    model.ResetForRun(Defaults(), 15);
    for (int i = 0; i < 1000; ++i)
        model.AdvanceStep(ForceLaw::Damped);
    // Each addition rounds, so the sum ends just below 50. A time computed as 1000 * 0.05 would be
    // exactly 50 and fail here.
    EXPECT_SAME_BITS(49.9999999999993, model.state().t);
    EXPECT_LT(model.state().t, 50);
    model.AdvanceStep(ForceLaw::Damped);
    EXPECT_SAME_BITS(50.049999999999294, model.state().t);
}

TEST(Oscillator, SwitchingToDrivenUsesTheAccumulatedTime) {
    OscillatorParameters p = Defaults();
    // Without spring and damping the driven force is F0 * sin(Omega * t) alone, so F shows
    // directly which time was used.
    p.B = 0;
    p.k = 0;
    p.Omega = 2;
    Oscillator model;
    model.ResetForRun(p, 0);
    for (int i = 0; i < 10; ++i)
        model.AdvanceStep(ForceLaw::Damped);
    EXPECT_EQ(model.state().F, 0);
    // Taken before the driven step, because the step adds dt to t after it has used t in the
    // force. Ten steps give about 0.5, so F is about sin(1) = 0.84.
    const Extended t = model.state().t;
    model.AdvanceStep(ForceLaw::Driven);
    EXPECT_SAME_BITS(sin(Extended(2.0) * t).ToDouble(), model.state().F);
    EXPECT_NE(model.state().F, 0);
}

// One step from displacement x0 with v and t at 0, the failure text it must give and the fields it
// must leave.
struct FailureCase {
    const char* name;
    OscillatorParameters parameters;
    double x0;
    ForceLaw law;
    const char* message;
    // The fields after the failing step: those assigned before the fault have
    // their new values.
    ExpectedStep after;
};

class OscillatorFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(OscillatorFailure, AbandonsTheStepAtTheFailingFormula) {
    const FailureCase& c = GetParam();
    Oscillator model;
    model.ResetForRun(c.parameters, c.x0);
    try {
        model.AdvanceStep(c.law);
        // FAIL returns from the test, so the fields are compared only after a failure was caught.
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(c.message, failure.what());
    }
    ExpectState(c.after, model.state());
}

// The square, 1e600, is far beyond the binary64 maximum of about 1.8e308.
constexpr double kBig = 1e300;
constexpr double kMax = std::numeric_limits<double>::max();

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// Zero mass without a force: damped, F is -0.0 - 0.0 = -0.0; driven, adding sin(0) = 0.0 makes it
// 0.0. AccelerationOverflows divides 15 by 1e-308, giving 1.5e309. DisplacementOverflows gets as
// far as v = 0.05 * kMax, then x would be 1.0025 * kMax, so x and t keep their old values.
INSTANTIATE_TEST_SUITE_P(
    Cases, OscillatorFailure,
    testing::Values(FailureCase{"ZeroMassWithForce",
                                {.m = 0, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1},
                                15,
                                ForceLaw::Damped,
                                "Floating point division by zero",
                                {-15, 0, 0, 15, 0}},
                    FailureCase{"ZeroMassZeroForceDamped",
                                {.m = 0, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1},
                                0,
                                ForceLaw::Damped,
                                "Invalid floating point operation",
                                {-0.0, 0, 0, 0, 0}},
                    FailureCase{"ZeroMassZeroForceDriven",
                                {.m = 0, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1},
                                0,
                                ForceLaw::Driven,
                                "Invalid floating point operation",
                                {0.0, 0, 0, 0, 0}},
                    FailureCase{"AccelerationOverflows",
                                {.m = 1e-308, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1},
                                15,
                                ForceLaw::Damped,
                                "Floating point overflow",
                                {-15, 0, 0, 15, 0}},
                    // −k·x is 1e600 inside the formula, which extended precision holds;
                    // only the assignment to F overflows.
                    FailureCase{"ForceOverflowsOnAssignment",
                                {.m = 1, .k = -kBig, .B = 0, .F0 = 0, .Omega = 0},
                                kBig,
                                ForceLaw::Damped,
                                "Floating point overflow",
                                {0, 0, 0, kBig, 0}},
                    FailureCase{
                        "DisplacementOverflows",
                        {.m = 1, .k = -1, .B = 0, .F0 = 0, .Omega = 0},
                        kMax,
                        ForceLaw::Damped,
                        "Floating point overflow",
                        {kMax, kMax, (Extended(kMax) * Extended(0.05)).ToDouble(), kMax, 0}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(Oscillator, IntermediateBeyondBinary64IsNoFailureWhenTheResultFits) {
    // Ω·t exceeds the binary64 range inside the driven formula; extended
    // precision holds it and the sine brings the force back into range.
    const double omega = std::numeric_limits<double>::max();
    Oscillator model;
    model.ResetForRun({.m = 1, .k = 0, .B = 0, .F0 = 1, .Omega = omega}, 0);
    // After 21 steps t is about 1.05; it must be above 1 for the product with the largest binary64
    // value to leave the range.
    for (int i = 0; i < 21; ++i)
        model.AdvanceStep(ForceLaw::Damped);
    ASSERT_TRUE(Extended(omega) * Extended(model.state().t) >
                Extended(std::numeric_limits<double>::max()));
    EXPECT_NO_THROW(model.AdvanceStep(ForceLaw::Driven));
    EXPECT_TRUE(std::isfinite(model.state().F));
    EXPECT_LE(std::abs(model.state().F), 1);
}

TEST(Oscillator, UnderflowIsSilent) {
    Oscillator model;
    // The acceleration is -1e-300 / 1e300 = -1e-600, below the smallest subnormal, and rounds to
    // zero.
    model.ResetForRun({.m = 1e300, .k = 1, .B = 0, .F0 = 0, .Omega = 0}, 1e-300);
    EXPECT_NO_THROW(model.AdvanceStep(ForceLaw::Damped));
    EXPECT_EQ(model.state().a, 0);
}

// With dt = 0.05 and m = 1 the undamped scheme is stable while k * dt * dt stays below 4, that is,
// for k below 1600. At 1700 the amplitude grows by about 1.64 per step.
TEST(Oscillator, UndampedSchemeIsBoundedBelowTheStabilityLimitAndGrowsAbove) {
    auto maxAmplitude = [](double k) {
        Oscillator model;
        model.ResetForRun({.m = 1, .k = k, .B = 0, .F0 = 0, .Omega = 0}, 15);
        double largest = 0;
        for (int i = 0; i < 76; ++i) {
            model.AdvanceStep(ForceLaw::Damped);
            // The magnitude counts because x changes sign: with k = 1700 the first step takes it
            // from 15 to -48.75.
            largest = std::max(largest, std::abs(model.state().x));
        }
        return largest;
    };
    EXPECT_LT(maxAmplitude(1599), 1000);
    EXPECT_GT(maxAmplitude(1700), 1e17);
}

} // namespace
