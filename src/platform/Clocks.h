#pragma once
// The windows' own clocks: the exam's and the review's one-second clock, the main menu's running
// light. A test moves a clock itself, tick by tick, and holds the clocks meanwhile: their timers run
// as ever, but no timeout reaches a handler, so a machine too busy to keep up adds no tick between
// the test's own.
#include <QTimer>

#include "platform/Guard.h"

namespace Clocks {

void Hold(bool held);
bool Held();

// Runs tick on each timeout of timer, behind the last guard, while the clocks are not held.
template <class Fn> QMetaObject::Connection OnTick(QTimer *timer, const QObject *context, Fn tick) {
    return Guard::Connect(timer, &QTimer::timeout, context, [tick = std::move(tick)]() mutable {
        if (!Held())
            tick();
    });
}

} // namespace Clocks
