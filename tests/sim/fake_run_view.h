// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extended.h"
#include "failure.h"
#include "run_view.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A run's line as the fake plot keeps it.
class TFastLineSeries {
public:
    // Position in FakeRunView::created, counted from 0; the recorded calls and destroyedIds name a
    // line by it.
    int id = 0;
    TColor color = 0;
    std::vector<std::pair<double, double>> points;
};

// Records every call of the run control in order, and lets a test act inside
// the event pass as a user would.
class FakeRunView : public RunView {
public:
    std::vector<std::string> calls;
    // Owns the lines for the view's whole life, also after DestroyLine, so a test can still read
    // the points of a destroyed one. attached holds plain pointers to those still in the plot.
    std::vector<std::unique_ptr<TFastLineSeries>> created;
    std::vector<TFastLineSeries*> attached;
    std::vector<int> destroyedIds;
    InputTexts inputs{"1", "1", "0.1", "15", "1", "1"};
    bool driven = false;
    bool runButtonsEnabled = true;
    int eventPasses = 0;
    // Empty until a redraw succeeds, and again after one that failed.
    std::optional<double> springDrawnFor;
    std::optional<std::string> prepareFailure;
    // Called inside ProcessPendingEvents with the number of the pass, from 1.
    std::function<void(int pass)> onEvents;

    void PreparePlotForRun() override {
        calls.push_back("PreparePlotForRun");
        // Thrown after the call is recorded, so the log shows the attempt too.
        if (prepareFailure)
            throw Failure(*prepareFailure);
    }
    TFastLineSeries* CreateRunLine(TColor color) override {
        calls.push_back(Hex("CreateRunLine", color));
        auto line = std::make_unique<TFastLineSeries>();
        line->id = static_cast<int>(created.size());
        line->color = color;
        // The plain pointer stays valid when ownership moves into created on the next line.
        attached.push_back(line.get());
        created.push_back(std::move(line));
        return attached.back();
    }
    void AppendPoint(TFastLineSeries* line, double t, double x) override {
        calls.push_back("AppendPoint(#" + std::to_string(line->id) + ")");
        line->points.emplace_back(t, x);
    }
    void EnsureTimeAxisAutomatic() override { calls.push_back("EnsureTimeAxisAutomatic"); }
    int LineCount() override {
        calls.push_back("LineCount");
        return static_cast<int>(attached.size());
    }
    void DestroyLine(TFastLineSeries* line) override {
        calls.push_back("DestroyLine(#" + std::to_string(line->id) + ")");
        // Only detaches the line: LineCount drops, but the object stays in created.
        std::erase(attached, line);
        destroyedIds.push_back(line->id);
    }
    void RedrawSpring(double x) override {
        calls.push_back("RedrawSpring");
        // Cleared first so that a failed redraw leaves no old position behind. With x = 1e18, endY
        // is about -1e19, below -2^63, and the call throws.
        springDrawnFor.reset();
        // Fails like the real picture: 300 − 10·x beyond the 64-bit integer range.
        const Extended endY = Extended(300) - Extended(10) * Extended(x);
        if (!endY.TruncatedToInt64())
            throw Failure("Invalid floating point operation");
        springDrawnFor = x;
    }
    void SetRunButtons(bool enabled) override {
        calls.push_back(std::string(enabled ? "SetRunButtons(true)" : "SetRunButtons(false)"));
        runButtonsEnabled = enabled;
    }
    InputTexts ReadInputs() override {
        calls.push_back("ReadInputs");
        return inputs;
    }
    bool IsDriven() override {
        calls.push_back("IsDriven");
        return driven;
    }
    void ProcessPendingEvents() override {
        calls.push_back("ProcessPendingEvents");
        ++eventPasses;
        // Calling an empty std::function would throw. The pass is counted before this, so the
        // callback sees 1 on its first call.
        if (onEvents)
            onEvents(eventPasses);
    }

private:
    static std::string Hex(const char* name, TColor color) {
        char text[32];
        // At least six digits, padded with zeros: a color of 0xFF gives CreateRunLine(0000FF).
        std::snprintf(text, sizeof text, "%s(%06X)", name, static_cast<unsigned>(color));
        return text;
    }
};
