// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "oscillator.h"

#include "extended_arithmetic.h"

// Integrates the motion in place: a reset loads the parameters and the start displacement, and
// each step then overwrites the state field by field, so the order of the assignments is part of
// the scheme.
void Oscillator::ResetForRun(const OscillatorParameters& parameters, double x0) {
    parameters_ = parameters;
    state_.x = x0;
    state_.t = 0;
    state_.v = 0;
    state_.dt = kTimeStep;
}

void Oscillator::AdvanceStep(ForceLaw law) {
    using Ext = Extended;
    const OscillatorParameters& p = parameters_;
    OscillatorState& s = state_;

    s.F = EvaluateRounded([&] {
        const Ext springAndDamper = -Ext(p.k) * Ext(s.x) - Ext(p.B) * Ext(s.v);
        if (law == ForceLaw::Damped)
            return springAndDamper;
        return springAndDamper + Ext(p.F0) * sin(Ext(p.Omega) * Ext(s.t));
    });
    s.a = EvaluateRounded([&] { return Ext(s.F) / Ext(p.m); });
    s.v = EvaluateRounded([&] { return Ext(s.v) + Ext(s.a) * Ext(s.dt); });
    // With m = k = 1, B = 0 and x = 1 at rest, the first damped step gives v = -0.05 and x =
    // 0.9975.
    s.x = EvaluateRounded([&] { return Ext(s.x) + Ext(s.v) * Ext(s.dt); });
    s.t = EvaluateRounded([&] { return Ext(s.t) + Ext(s.dt); });
}
