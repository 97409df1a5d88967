// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_control.h"

#include "failure.h"
#include "number_input.h"
#include "run_color.h"

#include <chrono>
#include <thread>

// Runs the simulation on the caller's stack: Button1Click prepares a run, then loops until a stop
// is requested, stepping the model, plotting and letting the view process its events. The other
// handlers can therefore execute in the middle of a run, and they steer it through shared members
// such as the stop flag, the run index and the delay. Nested Starts share one model, so an inner
// run overwrites the state of the run around it.
RunControl::RunControl(RunView& view, Sleep sleep, int maxLoopDepth)
    : view_(view), sleep_(std::move(sleep)), runTable_(kRunTableSlots, nullptr),
      maxLoopDepth_(maxLoopDepth) {}

void RunControl::FormCreate() {
    runIndex_ = -1;
}

void RunControl::Button1Click() {
    // Nesting deeper could exhaust the stack; refused before anything changes,
    // so the runs around it end as they would have.
    if (loopDepth_ >= maxLoopDepth_)
        throw Failure(kTooDeeplyNestedMessage);
    view_.PreparePlotForRun();
    SetRunButtons(false);
    ++runIndex_;
    StoreRunLine(view_.CreateRunLine(RunColor(runIndex_)));
    // One flag serves nested runs too: a Stop ends the inner loop and, unless another Start clears
    // the flag first, each loop around it.
    stopRequested_ = false;

    // A conversion that throws here leaves the new line stored and the buttons disabled; with no
    // loop active, state() then gives Halted until Button2Click.
    const InputTexts texts = view_.ReadInputs();
    OscillatorParameters parameters;
    parameters.m = ReadFloatField(texts[0], decimalSeparator_);
    parameters.k = ReadFloatField(texts[1], decimalSeparator_);
    parameters.B = ReadFloatField(texts[2], decimalSeparator_);
    const double x0 = ReadFloatField(texts[3], decimalSeparator_);
    parameters.F0 = ReadFloatField(texts[4], decimalSeparator_);
    parameters.Omega = ReadFloatField(texts[5], decimalSeparator_);
    model_.ResetForRun(parameters, x0);

    // Counts the loops on the stack, also when a failure leaves them.
    struct LoopScope {
        int& depth;
        explicit LoopScope(int& d) : depth(d) { ++depth; }
        ~LoopScope() { --depth; }
    } scope(loopDepth_);

    // Everything is read afresh at every pass: a handler run inside the event
    // pass (Stop, a nested Start or Clear, the check boxes) may change it.
    do {
        model_.AdvanceStep(view_.IsDriven() ? ForceLaw::Driven : ForceLaw::Damped);
        if (TFastLineSeries* line = CurrentRunLine())
            view_.AppendPoint(line, model_.state().t, model_.state().x);
        view_.RedrawSpring(model_.state().x);
        sleep_(stepDelayMs_);
        view_.ProcessPendingEvents();
        if (model_.state().t > kTimeAxisFixedUntil)
            view_.EnsureTimeAxisAutomatic();
    } while (!stopRequested_);
}

void RunControl::Button2Click() {
    SetRunButtons(true);
    stopRequested_ = true;
}

void RunControl::Button3Click() {
    const int lineCount = view_.LineCount();
    for (int i = 0; i < lineCount && i < static_cast<int>(runTable_.size()); ++i) {
        view_.DestroyLine(runTable_[i]);
        runTable_[i] = nullptr;
    }
    // The next Start increments this to 0, so it reuses slot 0 and begins again with red.
    runIndex_ = -1;
}

void RunControl::CheckBox1Click(bool checked) {
    stepDelayMs_ = checked ? kSlowMotionDelayMs : 0;
}

void RunControl::SetDecimalSeparator(std::string separator) {
    decimalSeparator_ = separator.empty() ? "." : std::move(separator);
}

RunState RunControl::state() const {
    // Tested first because Stop enables the buttons while the loop is still finishing its pass.
    if (loopActive())
        return RunState::Running;
    return runButtonsEnabled_ ? RunState::Idle : RunState::Halted;
}

void RunControl::SleepOrYield(int milliseconds) {
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    else
        std::this_thread::yield();
}

void RunControl::SetRunButtons(bool enabled) {
    runButtonsEnabled_ = enabled;
    view_.SetRunButtons(enabled);
}

void RunControl::StoreRunLine(TFastLineSeries* line) {
    // With 257 slots, run index 257 grows the table to 258.
    if (runIndex_ >= static_cast<int>(runTable_.size()))
        runTable_.resize(runIndex_ + 1, nullptr);
    runTable_[runIndex_] = line;
}

TFastLineSeries* RunControl::CurrentRunLine() const {
    // After a Clear inside a run the index is -1, and that run goes on without adding points.
    if (runIndex_ < 0 || runIndex_ >= static_cast<int>(runTable_.size()))
        return nullptr;
    return runTable_[runIndex_];
}
