// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "nesting_limit.h"
#include "oscillator.h"
#include "run_view.h"

#include <functional>
#include <string>
#include <vector>

enum class RunState {
    Idle,    // no loop; Start and Clear enabled
    Running, // a Start's loop is active
    Halted,  // a failure ended Start; Start and Clear still disabled
};

// The handlers of Start, Stop, Clear and the slow-motion box, and the run
// loop that lives inside Start. Failures leave the handler as a thrown
// Failure, at the point where they happen and without clean-up; the window
// catches them at its own event boundary.
class RunControl {
public:
    using Sleep = std::function<void(int milliseconds)>;

    // Room for 257 runs between two Clears; later runs grow the table.
    static constexpr int kRunTableSlots = 257;
    static constexpr double kTimeAxisFixedUntil = 50;
    static constexpr int kSlowMotionDelayMs = 50;

    // `maxLoopDepth`: how many runs may nest inside one another's event
    // passes; a Start beyond it fails before it changes anything.
    explicit RunControl(RunView& view, Sleep sleep = SleepOrYield,
                        int maxLoopDepth = NestedRunLimit());

    void FormCreate();
    void Button1Click(); // Start: begins a run and runs it to its end
    void Button2Click(); // Stop
    void Button3Click(); // Clear
    void CheckBox1Click(bool checked);

    // The locale's decimal separator for number input, one UTF-8 character.
    void SetDecimalSeparator(std::string separator);

    RunState state() const;
    bool loopActive() const { return loopDepth_ > 0; }
    int loopDepth() const { return loopDepth_; }

    int runIndex() const { return runIndex_; }
    bool stopRequested() const { return stopRequested_; }
    int stepDelayMs() const { return stepDelayMs_; }
    const std::vector<TFastLineSeries*>& RunTable() const { return runTable_; }
    const Oscillator& model() const { return model_; }

    // Sleeps for the given time; 0 ms still gives the processor away once.
    static void SleepOrYield(int milliseconds);

private:
    void SetRunButtons(bool enabled);
    void StoreRunLine(TFastLineSeries* line);
    TFastLineSeries* CurrentRunLine() const;

    RunView& view_;
    Sleep sleep_;
    Oscillator model_;
    std::vector<TFastLineSeries*> runTable_;
    int runIndex_ = -1;
    bool stopRequested_ = false;
    int stepDelayMs_ = 0;
    bool runButtonsEnabled_ = true;
    int loopDepth_ = 0;
    int maxLoopDepth_;
    std::string decimalSeparator_ = ".";
};
