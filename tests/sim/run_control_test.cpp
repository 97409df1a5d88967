// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bits.h"
#include "failure.h"
#include "fake_run_view.h"
#include "main_stack.h"
#include "run_color.h"
#include "run_control.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The window's side of a handler: a failure ends the handler and is shown;
// the window goes on.
struct Handled {
    // Collects messages across calls, in the order the failures were caught, so a test with nested
    // handlers can compare the whole sequence.
    std::vector<std::string> shownMessages;
    // Only Failure is caught here; another exception type passes through and fails the test. When
    // a handler is wrapped like this inside an event pass, its failure stops at the inner call and
    // does not unwind the loop that is running around it.
    template <typename Handler> void operator()(Handler handler) {
        try {
            handler();
        } catch (const Failure& failure) {
            shownMessages.push_back(failure.what());
        }
    }
};

// Drives a RunControl against the fake view without a window or real waiting. A run loops inside
// Button1Click until something sets the stop flag or a step fails, so a test must install its
// event callback before it clicks Start.
class RunControlTest : public testing::Test {
protected:
    // Declared before control because members are initialised in declaration order and control is
    // built from the view and from a lambda that writes to sleeps.
    FakeRunView view;
    // One entry per step, in milliseconds. The injected function only records the pause, so runs
    // of a thousand steps finish at once.
    std::vector<int> sleeps;
    RunControl control{view, [this](int ms) { sleeps.push_back(ms); }};
    Handled handled;

    RunControlTest() { control.FormCreate(); }

    // Stop is clicked in the event pass of the given step.
    void StopInPass(int pass) {
        // Replaces the callback installed before it. Passes count from 1, and the test is for
        // equality: if the view's counter has already gone beyond the given pass, this callback
        // never stops the run.
        view.onEvents = [this, pass](int p) {
            if (p == pass)
                control.Button2Click();
        };
    }
    // A whole run that is stopped in the event pass of its `steps`th step.
    void RunSteps(int steps) {
        // The view's pass counter runs on from one run to the next. Without the reset, a second
        // RunSteps(1) would begin at pass 2, miss its Stop and loop on.
        view.eventPasses = 0;
        StopInPass(steps);
        handled([&] { control.Button1Click(); });
    }
    // Matches the whole recorded string, arguments included: "SetRunButtons(false)" and
    // "SetRunButtons(true)" are counted apart. The log is cumulative unless a test clears it.
    long Count(const std::string& call) const {
        return std::count(view.calls.begin(), view.calls.end(), call);
    }
};

TEST_F(RunControlTest, StartStateAfterFormCreate) {
    EXPECT_EQ(-1, control.runIndex());
    EXPECT_FALSE(control.stopRequested());
    EXPECT_EQ(0, control.stepDelayMs());
    EXPECT_EQ(RunState::Idle, control.state());
    EXPECT_EQ(RunControl::kRunTableSlots, static_cast<int>(control.RunTable().size()));
}

// The order carries meaning for failures. The buttons are disabled and the line is created before
// the inputs are read, so a bad text leaves an empty line and disabled buttons. The point is
// appended before the spring is redrawn, so a failing redraw still leaves its point.
TEST_F(RunControlTest, StartCallsTheViewInTheStatedOrder) {
    RunSteps(2);
    const Calls pass = {"IsDriven", "AppendPoint(#0)", "RedrawSpring", "ProcessPendingEvents"};
    Calls expected = {"PreparePlotForRun", "SetRunButtons(false)", "CreateRunLine(0000FF)",
                      "ReadInputs"};
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.push_back("SetRunButtons(true)"); // Stop, handled inside the second event pass
    EXPECT_EQ(expected, view.calls);
    EXPECT_EQ((std::vector<int>{0, 0}), sleeps);
    EXPECT_EQ(RunState::Idle, control.state());
    EXPECT_TRUE(view.runButtonsEnabled);
    EXPECT_TRUE(handled.shownMessages.empty());
}

// With k = 1, m = 1 and a start at rest at 15, the first step gives F = -15, v = -15 × 0.05 =
// -0.75 and x = 15 - 0.75 × 0.05 = 14.9625. Velocity is updated before displacement. The time is
// summed step by step, hence 0.15000000000000002 after three additions of 0.05.
TEST_F(RunControlTest, FirstPointIsAfterTheFirstStepAndStopEndsAfterItsPass) {
    RunSteps(3);
    const auto& points = view.created.at(0)->points;
    ASSERT_EQ(3u, points.size());
    EXPECT_SAME_BITS(0.05, points[0].first);
    EXPECT_SAME_BITS(14.9625, points[0].second);
    EXPECT_SAME_BITS(0.15000000000000002, points[2].first);
    EXPECT_SAME_BITS(14.776216640625, points[2].second);
    EXPECT_EQ(14.776216640625, view.springDrawnFor);
}

// The call log is not cleared between the runs, so the counts add up: none from 1000 steps, one
// from 1001, then three more for steps 1001, 1002 and 1003 of the last run.
TEST_F(RunControlTest, TimeAxisTurnsAutomaticAfterThe1001stStepNotThe1000th) {
    RunSteps(1000);
    EXPECT_EQ(0, Count("EnsureTimeAxisAutomatic"));
    RunSteps(1001);
    EXPECT_EQ(1, Count("EnsureTimeAxisAutomatic"));
    // Stop is handled in the event pass of step 1001, yet this call comes last: the axis is dealt
    // with after the pass, even in the step that ends the run.
    EXPECT_EQ("EnsureTimeAxisAutomatic", view.calls.back());
    RunSteps(1003);
    EXPECT_EQ(1 + 3, Count("EnsureTimeAxisAutomatic"));
}

// Indices 0 to 4 come first, and index 4 has the same colour as index 0. The sixth run follows
// Clear and starts again at index 0. The list of created lines still includes the destroyed ones,
// so all six colours can be read.
TEST_F(RunControlTest, ColoursFollowTheRunIndexAndRestartAfterClear) {
    for (int run = 0; run < 5; ++run)
        RunSteps(1);
    handled([&] { control.Button3Click(); });
    RunSteps(1);
    std::vector<TColor> colours;
    for (const auto& line : view.created)
        colours.push_back(line->color);
    EXPECT_EQ((std::vector<TColor>{0x0000FF, 0x008000, 0xFF0000, 0x000000, 0x0000FF, 0x0000FF}),
              colours);
    EXPECT_EQ(0, control.runIndex());
}

// Clear asks for the line count first, then destroys from the oldest run to the newest and puts
// the run index back to -1. On an empty plot the count is its only call to the view.
TEST_F(RunControlTest, ClearDestroysTheLinesInRunOrder) {
    for (int run = 0; run < 3; ++run)
        RunSteps(2);
    view.calls.clear();
    control.Button3Click();
    EXPECT_EQ((Calls{"LineCount", "DestroyLine(#0)", "DestroyLine(#1)", "DestroyLine(#2)"}),
              view.calls);
    EXPECT_TRUE(view.attached.empty());
    EXPECT_EQ(-1, control.runIndex());

    view.calls.clear();
    control.Button3Click(); // on an empty plot
    EXPECT_EQ((Calls{"LineCount"}), view.calls);
}

// The flag set by an idle Stop stays set until the next Start clears it. The four points at the
// end show that a leftover flag does not cut the new run short.
TEST_F(RunControlTest, StopWithoutARunOnlyEnablesTheButtonsAndSetsTheFlag) {
    control.Button2Click();
    EXPECT_EQ((Calls{"SetRunButtons(true)"}), view.calls);
    EXPECT_TRUE(control.stopRequested());
    EXPECT_EQ(-1, control.runIndex());
    RunSteps(4);
    EXPECT_EQ(4u, view.created.at(0)->points.size());
}

// A change made in pass 2 takes effect in step 3: steps 3 and 4 are driven with a pause of 50, and
// step 5 is damped again with none. Step 2 still records 0, so a step's pause is settled before
// its event pass. The force mode is asked of the view, while the pause is set through the check
// box handler.
TEST_F(RunControlTest, ModeAndPauseAreReadAnewAtEveryStep) {
    view.onEvents = [this](int pass) {
        if (pass == 2) {
            view.driven = true;
            control.CheckBox1Click(true);
        }
        if (pass == 4) {
            view.driven = false;
            control.CheckBox1Click(false);
        }
        if (pass == 5)
            control.Button2Click();
    };
    control.Button1Click();

    Oscillator expected;
    // A second model is stepped by hand with the laws expected for the five steps. Its
    // displacement and force must agree bit for bit, so a law applied one step early or late would
    // show.
    expected.ResetForRun({.m = 1, .k = 1, .B = 0.1, .F0 = 1, .Omega = 1}, 15);
    for (ForceLaw law :
         {ForceLaw::Damped, ForceLaw::Damped, ForceLaw::Driven, ForceLaw::Driven, ForceLaw::Damped})
        expected.AdvanceStep(law);
    EXPECT_SAME_BITS(expected.state().x, control.model().state().x);
    EXPECT_SAME_BITS(expected.state().F, control.model().state().F);
    EXPECT_EQ(5, Count("IsDriven"));
    EXPECT_EQ((std::vector<int>{0, 0, 50, 50, 0}), sleeps);
}

// One row gives the view's texts and the state expected after a single Start that fails.
struct FailureRow {
    const char* name;
    // Position decides the meaning: the first text is the mass, the third the damping and the
    // fourth the starting displacement.
    InputTexts inputs;
    // When set, preparing the plot fails with this text, before any line exists. Empty means that
    // preparation succeeds.
    std::optional<std::string> prepareFailure;
    std::string message;
    RunState stateAfter;
    // -1 means that Start failed before it took an index; the test body uses the sign to choose
    // which checks apply.
    int runIndexAfter;
    std::size_t pointsOnTheLine; // of the failed run; none when no line exists
    // Tells whether the view holds a drawn displacement at the end, not whether it ever held one:
    // the row with 77 points expects false.
    bool springDrawn;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FailureRow;
// otherwise the parameter would be printed as raw bytes.
void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class RunControlFailure : public RunControlTest, public testing::WithParamInterface<FailureRow> {};

// Checks the state left by the failure, then that Stop leads back to Idle and that another Start
// works.
TEST_P(RunControlFailure, LeavesTheStatedState) {
    const FailureRow& row = GetParam();
    view.inputs = row.inputs;
    view.prepareFailure = row.prepareFailure;
    StopInPass(100000); // never reached
    handled([&] { control.Button1Click(); });

    EXPECT_EQ(std::vector<std::string>{row.message}, handled.shownMessages);
    EXPECT_EQ(row.stateAfter, control.state());
    EXPECT_EQ(row.runIndexAfter, control.runIndex());
    EXPECT_FALSE(control.stopRequested());
    // After a failure in preparation the controller is Idle and the buttons are still enabled. A
    // later failure leaves it Halted with the buttons disabled, until Stop.
    EXPECT_EQ(row.stateAfter == RunState::Idle, view.runButtonsEnabled);
    if (row.runIndexAfter < 0) {
        EXPECT_TRUE(view.created.empty());
        EXPECT_EQ(0, Count("SetRunButtons(false)"));
    } else {
        ASSERT_EQ(1u, view.attached.size());
        // The run table and the view must refer to the same line object, not merely to equal ones.
        EXPECT_EQ(view.attached[0], control.RunTable()[0]);
        EXPECT_EQ(row.pointsOnTheLine, view.attached[0]->points.size());
    }
    EXPECT_EQ(row.springDrawn, view.springDrawnFor.has_value());

    // Stop is the way back; the next Start takes the next index and colour.
    control.Button2Click();
    EXPECT_EQ(RunState::Idle, control.state());
    // The view would still refuse to prepare the plot, so another Start would fail in the same
    // way.
    if (row.prepareFailure)
        return;
    // The row's bad texts are still in the view and have to be replaced before the next Start.
    view.inputs = {"1", "1", "0.1", "15", "1", "1"};
    RunSteps(1);
    // A failed run that reached its line keeps its index: after a failure at index 0, the next run
    // gets 1.
    EXPECT_EQ(row.runIndexAfter + 1, control.runIndex());
    EXPECT_EQ(RunColor(row.runIndexAfter + 1), view.created.back()->color);
}

// Valid throughout, so that in the row using them only the plot's preparation can fail.
const InputTexts kDefaults{"1", "1", "0.1", "15", "1", "1"};

// Texts are read in order up to the first bad one, so ' x ' is reported before '?' and 'y'. A zero
// mass divides -15 by 0, or 0 by 0 when the start displacement is 0, giving two different faults.
// With a mass of 1e-308 the acceleration would be -1.5e309, beyond binary64, so the first step
// fails before its point is appended.
INSTANTIATE_TEST_SUITE_P(Table, RunControlFailure,
                         testing::Values(FailureRow{"AxisRefusesTheRange", kDefaults,
                                                    "Axis Maximum Value must be >= Minimum",
                                                    "Axis Maximum Value must be >= Minimum",
                                                    RunState::Idle, -1, 0, false},
                                         FailureRow{"TextIsNoNumber",
                                                    {"abc", "1", "0.1", "15", "1", "1"},
                                                    std::nullopt,
                                                    "'abc' is not a valid floating point value",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"FirstOfSeveralBadFields",
                                                    {"1", " x ", "0.1", "?", "1", "y"},
                                                    std::nullopt,
                                                    "' x ' is not a valid floating point value",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"HiddenDrivingFieldInDampedMode",
                                                    {"1", "1", "0.1", "15", "1", "1..0"},
                                                    std::nullopt,
                                                    "'1..0' is not a valid floating point value",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"InputBeyondBinary64",
                                                    {"1", "1", "0.1", "1e400", "1", "1"},
                                                    std::nullopt,
                                                    "Floating point overflow",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"ZeroMassWithForce",
                                                    {"0", "1", "0.1", "15", "1", "1"},
                                                    std::nullopt,
                                                    "Floating point division by zero",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"ZeroMassWithoutForce",
                                                    {"0", "1", "0.1", "0", "1", "1"},
                                                    std::nullopt,
                                                    "Invalid floating point operation",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         FailureRow{"ModelOverflow",
                                                    {"1e-308", "1", "0.1", "15", "1", "1"},
                                                    std::nullopt,
                                                    "Floating point overflow",
                                                    RunState::Halted,
                                                    0,
                                                    0,
                                                    false},
                                         // Diverges by about 1.64 per step; the 77th displacement
                                         // leaves the picture's range, after its point is appended.
                                         FailureRow{"SpringBeyondTheIntegerRange",
                                                    {"1", "1700", "0", "15", "1", "1"},
                                                    std::nullopt,
                                                    "Invalid floating point operation",
                                                    RunState::Halted,
                                                    0,
                                                    77,
                                                    false}),
                         [](const testing::TestParamInfo<FailureRow>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and each must be unique in the table.
                             return info.param.name;
                         });

// Only the third text contains a point, so it alone is rejected. The failed Start also made a
// line, which is why the later check takes the last one created. The first step starts at rest, so
// 14.9625 does not depend on the damping; it shows that the texts were accepted.
TEST_F(RunControlTest, CommaSeparatorRejectsTheDefaultDampingText) {
    control.SetDecimalSeparator(",");
    handled([&] { control.Button1Click(); });
    EXPECT_EQ(std::vector<std::string>{"'0.1' is not a valid floating point value"},
              handled.shownMessages);
    control.Button2Click();
    view.inputs[2] = "0,1";
    RunSteps(1);
    EXPECT_SAME_BITS(14.9625, view.created.back()->points.at(0).second);
}

TEST_F(RunControlTest, NestedStartAfterStopRunsWholeInsideTheEventPass) {
    // Stop and then Start in the same pass: the new run runs to its own Stop,
    // then the interrupted loop sees the flag and ends without another point.
    view.onEvents = [this](int pass) {
        // Pass numbers are shared by both runs: 1 to 3 belong to the outer run, 4 and 5 to the
        // nested one.
        if (pass == 3) {
            control.Button2Click();
            handled([&] { control.Button1Click(); });
        }
        if (pass == 5)
            control.Button2Click();
    };
    control.Button1Click();
    ASSERT_EQ(2u, view.created.size());
    EXPECT_EQ(3u, view.created[0]->points.size());
    EXPECT_EQ(2u, view.created[1]->points.size());
    EXPECT_EQ(1, control.runIndex());
    EXPECT_EQ(RunState::Idle, control.state());
    // The Stop in pass 5 serves both loops. The nested run ends on it, and the outer loop finds
    // the flag still set, so there is no sixth pass.
    EXPECT_EQ(5, view.eventPasses);
}

// Clear comes while the outer loop is still inside its second pass. Because Stop was clicked
// first, the loop ends after the pass without appending to the line that has just been destroyed.
TEST_F(RunControlTest, NestedClearAfterStopDestroysTheEndingRunsLine) {
    RunSteps(2);
    view.eventPasses = 0;
    view.onEvents = [this](int pass) {
        if (pass == 2) {
            control.Button2Click();
            control.Button3Click();
        }
    };
    control.Button1Click();
    EXPECT_EQ((std::vector<int>{0, 1}), view.destroyedIds);
    EXPECT_EQ(2u, view.created[1]->points.size());
    EXPECT_EQ(-1, control.runIndex());
    EXPECT_TRUE(view.attached.empty());
}

TEST_F(RunControlTest, NestedStartThatFailsLeavesTheOuterLoopGoingOnItsLine) {
    // The failed Start cleared the stop flag, so the interrupted loop goes on,
    // appending to the line of the current run index: the failed run's.
    view.onEvents = [this](int pass) {
        if (pass == 2) {
            control.Button2Click();
            // Makes the nested Start fail while reading the inputs, when it has already created
            // its line and taken index 1. The outer run read its own inputs at its start, so the
            // bad text does not disturb it.
            view.inputs[0] = "abc";
            handled([&] { control.Button1Click(); });
        }
        if (pass == 4)
            control.Button2Click();
    };
    control.Button1Click();
    EXPECT_EQ(std::vector<std::string>{"'abc' is not a valid floating point value"},
              handled.shownMessages);
    ASSERT_EQ(2u, view.created.size());
    // Passes 1 and 2 gave points to the first line, passes 3 and 4 to the second. The nested Start
    // never reached a pass of its own.
    EXPECT_EQ(2u, view.created[0]->points.size());
    EXPECT_EQ(2u, view.created[1]->points.size());
    EXPECT_EQ(RunState::Idle, control.state());
}

TEST_F(RunControlTest, MoreRunsThanTheTableHoldsKeepWorkingAndClearTakesThemAll) {
    for (int run = 0; run < 300; ++run)
        RunSteps(1);
    EXPECT_EQ(299, control.runIndex());
    ASSERT_EQ(300u, view.attached.size());
    for (int run = 0; run < 300; ++run) {
        // Reads entries up to 299, so the table must follow the run index beyond its initial
        // slots.
        EXPECT_EQ(view.attached[run], control.RunTable()[run]) << "run " << run;
        EXPECT_EQ(RunColor(run), view.attached[run]->color) << "run " << run;
        EXPECT_EQ(1u, view.attached[run]->points.size()) << "run " << run;
    }
    control.Button3Click();
    EXPECT_TRUE(view.attached.empty());
    std::vector<int> inOrder(300);
    for (int i = 0; i < 300; ++i)
        inOrder[i] = i;
    EXPECT_EQ(inOrder, view.destroyedIds);
    RunSteps(1);
    EXPECT_EQ(0x0000FFu, view.created.back()->color);
}

TEST(RunControlNesting, StartBeyondTheLimitFailsBeforeItChangesAnything) {
    // Stop and Start in every pass: each Start runs inside the pass of the
    // run it stopped. The fourth level is refused; the stop flag it leaves
    // set ends the three runs around it, each after its pass.
    FakeRunView view;
    // The third argument sets the nesting limit directly, which keeps the test independent of the
    // stack size.
    RunControl control{view, [](int) {}, 3};
    control.FormCreate();
    Handled handled;
    std::vector<int> depths;
    view.onEvents = [&](int) {
        // Read before the clicks, so it is the depth of the loop whose pass this is: 1, 2, then 3.
        // The refused Start adds no entry because it never gets a pass.
        depths.push_back(control.loopDepth());
        control.Button2Click();
        handled([&] { control.Button1Click(); });
    };
    handled([&] { control.Button1Click(); });
    EXPECT_EQ((std::vector<int>{1, 2, 3}), depths);
    EXPECT_EQ(std::vector<std::string>{kTooDeeplyNestedMessage}, handled.shownMessages);
    ASSERT_EQ(3u, view.attached.size());
    for (const TFastLineSeries* line : view.attached)
        EXPECT_EQ(1u, line->points.size());
    // Four Starts but three preparations: the refusal comes before the first call to the view.
    EXPECT_EQ(3, std::count(view.calls.begin(), view.calls.end(), "PreparePlotForRun"));
    EXPECT_EQ(2, control.runIndex());
    EXPECT_EQ(RunState::Idle, control.state());
    EXPECT_TRUE(view.runButtonsEnabled);
}

TEST(RunControlNesting, TenThousandsOfStopAndStartPairsKeepEveryLine) {
    // 10^5 pairs, as a restless user might press them, under the real limit:
    // without it the stack would run out long before.
    FakeRunView view;
    RunControl control{view, [](int) {}};
    control.FormCreate();
    Handled handled;
    constexpr long kPairs = 100000;
    long pairs = 0;
    int deepest = 0;
    view.onEvents = [&](int) {
        deepest = std::max(deepest, control.loopDepth());
        control.Button2Click();
        // Once all pairs are used up, a pass only stops its run, which lets the whole nest unwind.
        if (pairs < kPairs) {
            ++pairs;
            handled([&] { control.Button1Click(); });
        }
    };
    long outerStarts = 0;
    // A refusal ends every loop of the nest, so a new outer Start is needed each time. It adds at
    // least one pair, so this loop ends.
    while (pairs < kPairs) {
        ++outerStarts;
        handled([&] { control.Button1Click(); });
    }
    EXPECT_EQ(NestedRunLimit(), deepest);
    // With a limit of 256, each full nest uses 255 accepted pairs and one refused. 100,000 pairs
    // then take 391 outer Starts, of which 390 end in a refusal and the last uses the remaining
    // 160 pairs. That leaves 391 + 100,000 - 390 = 100,001 lines.
    const long refused = static_cast<long>(handled.shownMessages.size());
    EXPECT_GT(refused, 0);
    for (const std::string& message : handled.shownMessages)
        ASSERT_EQ(kTooDeeplyNestedMessage, message);
    // Every Start that was not refused made a line, and every line is there.
    EXPECT_EQ(static_cast<std::size_t>(outerStarts + pairs - refused), view.attached.size());
    EXPECT_EQ(view.created.size(), view.attached.size());
    EXPECT_EQ(RunState::Idle, control.state());
    EXPECT_FALSE(control.loopActive());
}

// The budget is 16 KiB per level: half of 8 MiB is 4 MiB, which gives 256. A 16 KiB stack would
// give 0 and is raised to 1. 1 GiB is cut to 512 MiB, whose half gives 16384.
TEST(RunControlNesting, LimitIsHalfTheStackOverTheBudgetPerLevel) {
    // A stack without a limit is the main thread's usual 8 MiB, not an ever
    // deeper nesting; a huge one counts as 512 MiB.
    for (const auto& [stack, limit] : {std::pair<std::size_t, int>{8 << 20, 256},
                                       {2 << 20, 64},
                                       {0, 256},
                                       {16 << 10, 1},
                                       {std::size_t{1} << 30, 16384}})
        EXPECT_EQ(limit, NestedRunLimitFor(stack)) << "stack " << stack;
}

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// The stack each build links: the usual 8 MiB, but 4 MiB in the browser,
// whose own call stack holds no more nested runs than that allows.
TEST(RunControlNesting, MainStackIsTheLinkedSize) {
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(std::size_t{4} << 20, MainStackBytes());
    // Half of 4 MiB is 2 MiB, at 16 KiB per level 128.
    EXPECT_EQ(128, NestedRunLimit());
#else
    EXPECT_EQ(std::size_t{8} << 20, MainStackBytes());
    EXPECT_EQ(256, NestedRunLimit());
#endif
}
#else
TEST(RunControlNesting, MainStackIsTheSoftLimit) {
    // The limit belongs to the whole process, so the original is kept and put back for the tests
    // that follow.
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_STACK, &saved));
    if (saved.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the stack's hard limit is set; an unlimited soft limit cannot be tried";
    // An unlimited stack is reported as 0 bytes, which the limit calculation treats like 8 MiB.
    for (const auto& [stack, bytes] : {std::pair<rlim_t, std::size_t>{8 << 20, 8 << 20},
                                       {2 << 20, 2 << 20},
                                       {RLIM_INFINITY, 0}}) {
        // Starts from the saved values so that the hard limit stays as it was; an unprivileged
        // process could not raise it again.
        rlimit changed = saved;
        changed.rlim_cur = stack;
        ASSERT_EQ(0, setrlimit(RLIMIT_STACK, &changed));
        rlimit now{};
        ASSERT_EQ(0, getrlimit(RLIMIT_STACK, &now));
        if (now.rlim_cur != stack) { // an emulator such as qemu keeps its own
            // The skip returns from the test at once, so the restore at the end would not be
            // reached.
            ASSERT_EQ(0, setrlimit(RLIMIT_STACK, &saved));
            GTEST_SKIP() << "the stack limit does not change in this process";
        }
        EXPECT_EQ(bytes, MainStackBytes()) << "stack " << stack;
        // Expects the limit to follow each change, so NestedRunLimit must not keep a value from an
        // earlier call.
        EXPECT_EQ(NestedRunLimitFor(bytes), NestedRunLimit()) << "stack " << stack;
    }
    ASSERT_EQ(0, setrlimit(RLIMIT_STACK, &saved));
}
#endif

// Only a lower bound is checked, since a sleep may last longer than asked. The steady clock is not
// affected by changes to the system time.
TEST(SleepOrYield, ZeroDoesNotWaitAndPositiveWaits) {
    const auto start = std::chrono::steady_clock::now();
    RunControl::SleepOrYield(0);
    RunControl::SleepOrYield(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

} // namespace
