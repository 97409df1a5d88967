// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A mass on a spring with viscous damping, optionally driven by F0·sin(Ω·t),
// advanced by the semi-implicit Euler scheme. One step computes, in order:
//
//   F := −k·x − B·v                  (damped)
//   F := (−k·x − B·v) + F0·sin(Ω·t)  (driven, with t before the step)
//   a := F / m
//   v := v + a·dt
//   x := x + v·dt                    (with the new v)
//   t := t + dt
//
// Each formula is evaluated in extended precision (a 64-bit significand, each
// operation rounded to nearest, the sine included) and rounded to binary64
// when it is assigned; the next formula reads the rounded field.

struct OscillatorParameters {
    double m = 0;     // mass [kg]
    double k = 0;     // stiffness [N/m]
    double B = 0;     // damping coefficient [N·s/m]
    double F0 = 0;    // amplitude of the driving force [N]
    double Omega = 0; // angular frequency of the driving force [rad/s]
};

struct OscillatorState {
    double x = 0;  // displacement [m]
    double v = 0;  // velocity [m/s]
    double t = 0;  // simulated time [s]
    double dt = 0; // time step [s]
    double F = 0;  // net force of the last step [N]
    double a = 0;  // acceleration of the last step [m/s²]
};

enum class ForceLaw { Damped, Driven };

class Oscillator {
public:
    static constexpr double kTimeStep = 0.05;

    // Stores the parameters and x0, then t := 0, v := 0, dt := 0.05. F and a
    // keep their values: each step writes them before reading them.
    void ResetForRun(const OscillatorParameters& parameters, double x0);

    // One time step. A floating-point fault throws a Failure at the formula
    // that raised it; the fields assigned earlier in the step keep their new
    // values, the failing one and the later ones their old values.
    void AdvanceStep(ForceLaw law);

    const OscillatorParameters& parameters() const { return parameters_; }
    const OscillatorState& state() const { return state_; }

private:
    OscillatorParameters parameters_;
    OscillatorState state_;
};
