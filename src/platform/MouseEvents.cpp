/*
 * Forwards presses, moves and releases of one widget's mouse to its handlers, each entered through
 * Guard::Guarded with the widget as context. A handler left empty is skipped.
 */
#include "platform/MouseEvents.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/Guard.h"

namespace {
// Each handler is entered behind the last guard.
MouseEvents::Handler guarded(MouseEvents::Handler handler, const QWidget *widget) {
    if (!handler)
        return handler;
    return Guard::Guarded(std::move(handler), widget);
}
} // namespace

MouseEvents::MouseEvents(QWidget *widget, Handlers handlers)
    : QObject(widget), m_widget(widget),
      m_handlers{guarded(std::move(handlers.down), widget), guarded(std::move(handlers.move), widget),
                 guarded(std::move(handlers.up), widget)} {}

MouseEvents *MouseEvents::Install(QWidget *widget, Handlers handlers) {
    auto *filter = new MouseEvents(widget, std::move(handlers));
    // Moves made without a held button reach the widget only under mouse tracking.
    if (filter->m_handlers.move)
        widget->setMouseTracking(true);
    widget->installEventFilter(filter);
    return filter;
}

bool MouseEvents::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched != m_widget ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        // A press that lands on a child control is left to that control and not reported.
        if (m_handlers.down && !m_widget->childAt(pos))
            m_handlers.down(mouse->button(), mouse->buttons(), pos);
    } else if (type == QEvent::MouseMove) {
        if (m_handlers.move)
            m_handlers.move(Qt::NoButton, mouse->buttons(), pos);
    } else if (m_handlers.up) {
        m_handlers.up(mouse->button(), mouse->buttons(), pos);
    }
    // The filter only watches, so the widget still gets every mouse event.
    return QObject::eventFilter(watched, event);
}
