// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_turns.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <emscripten.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

// The page shows a new picture and delivers clicks only while the browser
// has its turn, which the run's loop gives it by suspending itself
// (emscripten_sleep, asyncify). A turn at every step would make the run
// wait for the browser's timer at every step: the loop hands it over once a
// frame is due, or for the slow mode's sleep.
//
// While the loop is suspended, the browser hands Qt a click at once, and
// its handler would run beside the suspended loop, where a run of its own
// could never suspend. Such input is held and posted when the loop goes on,
// so that its handlers run inside the loop's event pass, as on the desktop.

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(1'000'000 / 60);

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

class InputHeldWhileAway : public QObject {
public:
    bool away = false;

    void PostHeld() {
        for (auto& [receiver, event] : held_)
            if (receiver)
                QCoreApplication::postEvent(receiver, event.release());
        held_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window is the first to get what the browser delivers.
        if (!away || !watched->isWindowType() || !IsInput(event->type()))
            return false;
        held_.emplace_back(watched, event->clone());
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

Clock::time_point lastTurn;

void GiveTheBrowserItsTurn(int milliseconds) {
    static auto* held = [] {
        auto* filter = new InputHeldWhileAway;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    held->away = true;
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    held->away = false;
    lastTurn = Clock::now();
    held->PostHeld();
}

} // namespace

void SleepBetweenSteps(int milliseconds) {
    if (milliseconds > 0)
        GiveTheBrowserItsTurn(milliseconds);
}

void ProcessPendingWindowEvents() {
    if (Clock::now() - lastTurn >= kFrameInterval)
        GiveTheBrowserItsTurn(0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
