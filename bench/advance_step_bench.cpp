// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Time of one model step, damped and driven, from the default inputs.
#include "oscillator.h"

#include <benchmark/benchmark.h>

namespace {

void AdvanceStep(benchmark::State& state, ForceLaw law) {
    Oscillator model;
    model.ResetForRun({.m = 1, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1}, 15);
    int steps = 0;
    for (auto _ : state) {
        model.AdvanceStep(law);
        benchmark::DoNotOptimize(model.state().x);
        // Restart now and then so that t stays in the range of a real run.
        if (++steps == 100000) {
            state.PauseTiming();
            model.ResetForRun(model.parameters(), 15);
            steps = 0;
            state.ResumeTiming();
        }
    }
}

BENCHMARK_CAPTURE(AdvanceStep, damped, ForceLaw::Damped);
BENCHMARK_CAPTURE(AdvanceStep, driven, ForceLaw::Driven);

} // namespace
