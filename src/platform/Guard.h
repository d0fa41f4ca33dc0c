#pragma once
// The last guard of every handler that the event loop enters. Qt is not exception-safe across its
// event loop, so whatever a handler lets through is told here and the program runs on. Handlers
// still catch their own failures first, to say what their window says of them.
#include <QObject>
#include <concepts>
#include <functional>
#include <utility>

#include "platform/Modal.h"

namespace Guard {

// Runs work; a failure it lets through is told. Returns whether the work ran to its end.
bool Run(const std::function<void()> &work) noexcept;

// A handler entered through Run, taking as many of the signal's arguments as it asks for. The
// window that holds context (a control, or the window itself) opens what the handler shows.
template <class Fn> class Guarded {
public:
    explicit Guarded(Fn fn, const QObject *context = nullptr) : m_fn(std::move(fn)), m_context(context) {}
    template <class... Args>
        requires std::invocable<Fn &, Args...>
    void operator()(Args &&...args) {
        const Modal::Handling handling(m_context);
        Run([&] { std::invoke(m_fn, std::forward<Args>(args)...); });
    }

private:
    Fn m_fn;
    QPointer<const QObject> m_context;
};

// QObject::connect to a handler, through the guard.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection Connect(const Sender *sender, Signal signal, const QObject *context, Fn handler) {
    return QObject::connect(sender, signal, context, Guarded<Fn>(std::move(handler), context));
}

} // namespace Guard
