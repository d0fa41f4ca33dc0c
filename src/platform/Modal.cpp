#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/Guard.h"

namespace Modal {
namespace {
Handler &handler() {
    static Handler h;
    return h;
}
int &depth() {
    static int d = 0;
    return d;
}
struct Waiting {
    int depth;
    std::function<void()> work;
};
std::vector<Waiting> &waiting() {
    static std::vector<Waiting> w;
    return w;
}

// The modal windows on the screen, innermost last.
std::vector<QPointer<QWidget>> &above() {
    static std::vector<QPointer<QWidget>> a;
    return a;
}
// What the handlers running now were connected for, innermost last.
std::vector<QPointer<const QObject>> &handling() {
    static std::vector<QPointer<const QObject>> h;
    return h;
}

// The top-level window that holds object, when a widget holds it.
QWidget *windowOf(const QObject *object) {
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return const_cast<QWidget *>(static_cast<const QWidget *>(object))->window();
    return nullptr;
}

bool onScreen(const QWidget *window) { return window && window->isVisible(); }

// After a modal has closed: what waited for it runs once the closing handler has returned.
void runWaiting() {
    QTimer::singleShot(0, qApp, [] {
        std::vector<Waiting> due;
        auto &all = waiting();
        for (auto it = all.begin(); it != all.end();) {
            if (depth() <= it->depth) {
                due.push_back(std::move(*it));
                it = all.erase(it);
            } else {
                ++it;
            }
        }
        for (Waiting &w : due)
            Guard::Run(w.work);
    });
}
} // namespace

void SetHandler(Handler h) { handler() = std::move(h); }

int Depth() { return depth(); }

Session::Session() { ++depth(); }

Session::~Session() {
    --depth();
    if (!waiting().empty())
        runWaiting();
}

void WhenDepthAtMost(int atMost, std::function<void()> work) {
    waiting().push_back({atMost, std::move(work)});
    if (depth() <= atMost)
        runWaiting();
}

QWidget *Owner() {
    for (auto it = above().rbegin(); it != above().rend(); ++it)
        if (onScreen(*it))
            return *it;
    for (auto it = handling().rbegin(); it != handling().rend(); ++it)
        if (QWidget *window = windowOf(*it); onScreen(window))
            return window;
    return QApplication::activeWindow();
}

Above::Above(QWidget &window) {
    QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : Owner();
    if (owner == &window)
        owner = nullptr;
    // A window without a parent would otherwise belong to the program as a whole, and a click on
    // the window it blocks could raise that one over it.
    window.winId();
    if (owner)
        owner->winId();
    window.windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    above().emplace_back(&window);
}

// Closed, it belongs to no window any more: a window hidden rather than unloaded keeps no owner
// that could later be shown above it.
Above::~Above() {
    const QPointer<QWidget> window = above().back();
    above().pop_back();
    if (window && window->windowHandle())
        window->windowHandle()->setTransientParent(nullptr);
}

Handling::Handling(const QObject *context) { handling().emplace_back(context); }

Handling::~Handling() { handling().pop_back(); }

int Exec(QDialog &dialog) {
    Session session;
    const Above above(dialog);
    if (handler())
        return handler()(dialog);
    return dialog.exec();
}
} // namespace Modal
