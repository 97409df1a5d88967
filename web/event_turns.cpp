// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_turns.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <emscripten.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

// The page shows a new picture and delivers clicks only while the browser
// has its turn, which the run's loop gives it by suspending itself
// (emscripten_sleep, asyncify). A turn at every step would make the run
// wait for the browser's timer at every step: the loop hands it over once a
// frame is due, or for the slow mode's sleep.
//
// While the loop is suspended, the browser hands Qt a click at once, and
// its handler would run beside the suspended loop, where a run of its own
// could never suspend. Such input is held and delivered when the loop goes
// on, in its event pass, so that its handlers run inside the pass, as on the
// desktop. A touch is let through: no widget takes it, so Qt makes of it the
// mouse events that are held.

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(1'000'000 / 60);

bool IsHeld(QEvent::Type type) {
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
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// An event as it is to be delivered later. A mouse or wheel event shares its
// point with the device's later events, which Qt changes in place: such an
// event keeps its values and is made anew just before it is delivered.
using EventMaker = std::function<std::unique_ptr<QEvent>()>;

// A mouse event made anew that can also carry the mark of the press that made
// a double click, which Qt keeps in a member of the event that its own
// subclasses set (QGuiApplication marks the press so).
class MadeMouseEvent : public QMouseEvent {
public:
    using QMouseEvent::QMouseEvent;
    void SetMadeDoubleClick(bool doubleClick) { m_doubleClick = doubleClick; }
};

EventMaker MakerOf(const QEvent& event) {
    if (event.type() == QEvent::Wheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        return [position = wheel.position(), global = wheel.globalPosition(),
                pixels = wheel.pixelDelta(), angle = wheel.angleDelta(), buttons = wheel.buttons(),
                modifiers = wheel.modifiers(), phase = wheel.phase(), inverted = wheel.inverted(),
                source = wheel.source(), device = wheel.pointingDevice(),
                time = wheel.timestamp()] {
            auto made = std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons,
                                                      modifiers, phase, inverted, source, device);
            made->setTimestamp(time);
            return made;
        };
    }
    if (event.isSinglePointEvent()) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return [type = mouse.type(), position = mouse.position(), scene = mouse.scenePosition(),
                global = mouse.globalPosition(), button = mouse.button(), buttons = mouse.buttons(),
                modifiers = mouse.modifiers(), source = mouse.source(),
                device = mouse.pointingDevice(), time = mouse.timestamp(),
                doubleClick = mouse.flags().testFlag(Qt::MouseEventCreatedDoubleClick)] {
            auto made = std::make_unique<MadeMouseEvent>(type, position, scene, global, button,
                                                         buttons, modifiers, source, device);
            made->setTimestamp(time);
            made->SetMadeDoubleClick(doubleClick);
            return made;
        };
    }
    return [copy = std::shared_ptr<QEvent>(event.clone())] {
        return std::unique_ptr<QEvent>(copy->clone());
    };
}

class InputHeldWhileAway : public QObject {
public:
    bool away = false;

    // One at a time, each made as it goes: a handler may run a run of its
    // own, whose passes deliver the rest.
    void DeliverHeld() {
        while (!held_.empty()) {
            auto [receiver, make] = std::move(held_.front());
            held_.pop_front();
            if (receiver) {
                const std::unique_ptr<QEvent> event = make();
                QCoreApplication::sendEvent(receiver, event.get());
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window is the first to get what the browser delivers.
        if (!away || !watched->isWindowType() || !IsHeld(event->type()))
            return false;
        // A press that made a double click is held too, with its mark: the
        // window delivers it to no widget (its double click follows), but
        // notes the widget it pressed, which the release after the double
        // click goes to; without it, the release would reach no widget and a
        // scroll bar's arrow would go on stepping.
        held_.emplace_back(watched, MakerOf(*event));
        return true;
    }

private:
    std::deque<std::pair<QPointer<QObject>, EventMaker>> held_;
};

InputHeldWhileAway& Held() {
    static auto* held = [] {
        auto* filter = new InputHeldWhileAway;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    return *held;
}

Clock::time_point lastTurn;

void GiveTheBrowserItsTurn(int milliseconds) {
    Held().away = true;
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    Held().away = false;
    lastTurn = Clock::now();
}

} // namespace

void SleepBetweenSteps(int milliseconds) {
    if (milliseconds > 0)
        GiveTheBrowserItsTurn(milliseconds);
}

void ProcessPendingWindowEvents() {
    if (Clock::now() - lastTurn >= kFrameInterval)
        GiveTheBrowserItsTurn(0);
    Held().DeliverHeld();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
