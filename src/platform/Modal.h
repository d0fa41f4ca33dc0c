#pragma once
// Every modal show goes through here, so tests can act on a window while it is "open".
#include <QPointer>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace Modal {
// Returns when the window has closed (QDialog::exec in the program).
int Exec(QDialog &dialog);

// Tests install a handler that shows the window, acts on it and returns; nullptr restores exec().
using Handler = std::function<int(QDialog &)>;
void SetHandler(Handler handler);

// How many modal windows are open now, one inside the other: windows, message boxes, file dialogs.
int Depth();

// Held while a modal window is open (Exec holds one; so do the message box and the file dialog).
class Session {
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
};

// The window that a modal window shown now belongs to: the innermost modal window on the screen,
// else the window whose handler runs now, else the active window. Hidden windows are passed over.
QWidget *Owner();

// Held while a modal window is on the screen: the window system keeps it above the window that
// opened it (its parent's window, else the Owner), and the modals it opens in turn above it.
class Above {
public:
    explicit Above(QWidget &window);
    ~Above();
    Above(const Above &) = delete;
    Above &operator=(const Above &) = delete;
};

// Held while a handler runs for a window's control (the guard's connectors hold it): that window
// opens whatever modal window the handler shows.
class Handling {
public:
    explicit Handling(const QObject *context);
    ~Handling();
    Handling(const Handling &) = delete;
    Handling &operator=(const Handling &) = delete;
};

// Runs once no modal window deeper than depth is open any more, back in the event loop.
void WhenDepthAtMost(int depth, std::function<void()> work);
} // namespace Modal
