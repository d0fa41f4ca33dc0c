/*
 * Screens the keys typed into one text box. Filter admits only listed characters in Allowed mode
 * and refuses listed ones in any other mode, after turning each into upper case. Enter and Escape
 * go to handlers when given, each run through Guard::Guarded with the box as context. A character
 * that Filter changes is typed in its converted form through TextLimit::Enter.
 */
#include "platform/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

#include "platform/Guard.h"
#include "platform/TextLimit.h"

KeyFilter::KeyFilter(QWidget *box, QString chars, Mode mode, std::function<void()> onEnter,
                     std::function<void()> onEscape)
    : QObject(box), m_chars(std::move(chars)), m_mode(mode),
      m_onEnter(onEnter ? Guard::Guarded(std::move(onEnter), box) : std::function<void()>()),
      m_onEscape(onEscape ? Guard::Guarded(std::move(onEscape), box) : std::function<void()>()) {}

KeyFilter *KeyFilter::Install(QWidget *box, const QString &chars, Mode mode, std::function<void()> onEnter,
                              std::function<void()> onEscape) {
    // Parented to the box, the filter is destroyed along with it.
    auto *filter = new KeyFilter(box, chars, mode, std::move(onEnter), std::move(onEscape));
    box->installEventFilter(filter);
    return filter;
}

std::optional<QChar> KeyFilter::Filter(QChar typed, const QString &chars, Mode mode) {
    const QString upper = QString(typed).toUpper();
    // An upper case that takes more than one character keeps the typed character unchanged.
    const QChar c = upper.size() == 1 ? upper[0] : typed;
    // Codes 1 to 26 (control characters) pass in either mode, whatever the list holds.
    if (c.unicode() >= 1 && c.unicode() <= 26)
        return c;
    const bool listed = chars.contains(c);
    if ((mode == Allowed) != listed)
        return std::nullopt;
    return c;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_onEnter) {
            m_onEnter();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_Escape) {
        if (m_onEscape) {
            m_onEscape();
            return true;
        }
        // Escape is a character like any other: it passes only when listed.
        return !Filter(QChar(27), m_chars, m_mode).has_value();
    }
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QObject::eventFilter(watched, event); // not a character: arrows, Delete, shortcuts
    const auto entered = Filter(text[0], m_chars, m_mode);
    if (!entered)
        return true;
    // An unchanged character or a control code goes on to the box untouched. For example, 'a' with
    // the list "A" comes back as 'A', so the box gets 'A' below instead.
    if (*entered == text[0] || entered->unicode() <= 26)
        return QObject::eventFilter(watched, event);
    // Enter the converted character in place of the typed one, within the box's typing limit.
    if (qobject_cast<QLineEdit *>(watched) || qobject_cast<QPlainTextEdit *>(watched) ||
        qobject_cast<QTextEdit *>(watched)) {
        auto *box = static_cast<QWidget *>(watched);
        if (box->isEnabled() && !box->property("readOnly").toBool())
            TextLimit::Enter(box, QString(*entered));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
