/*
 * Makes a right-to-left window's left-aligned one-line boxes align right, and turns Shift+Enter
 * into Enter in several-line boxes by stripping Shift before the box sees the key.
 */
#include "platform/TextBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace TextBoxes {

namespace {
class EnterBreaks : public QObject {
public:
    explicit EnterBreaks(QWidget *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Shift alone counts, with the keypad flag ignored; Ctrl+Shift+Enter passes
        // unchanged.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)
            key->setModifiers(key->modifiers() & ~Qt::ShiftModifier);
        // Never consumes the key, so the box still enters the now plain break.
        return false;
    }
};
} // namespace

void AlignRight(QWidget *window) {
    if (window->layoutDirection() != Qt::RightToLeft)
        return;
    // The boxes inside editable lists too.
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        const Qt::Alignment alignment = box->alignment();
        // Centred or right-aligned boxes stay as set; AlignAbsolute keeps right from being
        // mirrored back to left.
        if ((alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
            box->setAlignment((alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight | Qt::AlignAbsolute);
    }
}

void BreakLinesAsEnter(QWidget *window) {
    for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
        new EnterBreaks(box);
    for (QTextEdit *box : window->findChildren<QTextEdit *>())
        new EnterBreaks(box);
}

} // namespace TextBoxes
