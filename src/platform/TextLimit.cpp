#include "platform/TextLimit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace TextLimit {

namespace {
// The limit is kept on the box itself, so whatever enters text into a box (a key filter that
// converts the typed character, say) finds it.
constexpr char LimitProperty[] = "typingLimit";

QString textOf(const QWidget *box) {
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    return QString();
}

QString selectionOf(const QWidget *box) {
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->selectedText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->textCursor().selectedText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->textCursor().selectedText();
    return QString();
}

// Typing's own insertion: in place of the selection, at the cursor, one step of the box's undo.
void insert(QWidget *box, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->insert(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->insertPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->insertPlainText(text);
}

QTextCursor textCursor(const QWidget *box) {
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->textCursor();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->textCursor();
    return QTextCursor();
}

// A one-line box starts a new step of its undo where its cursor moves (and where a selection is
// taken out, which a move would lose).
void separateUndo(QLineEdit *line) {
    if (line->hasSelectedText())
        return;
    const int at = line->cursorPosition();
    const int other = at > 0 ? at - 1 : at + 1;
    if (other > line->text().size())
        return; // an empty box: nothing before to undo with it
    line->setCursorPosition(other);
    line->setCursorPosition(at);
}

// A paste's insertion: as the box's own paste, one step of its undo apart from the typing before.
void insertPasted(QWidget *box, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        separateUndo(line);
        line->insert(text);
        separateUndo(line);
        return;
    }
    QTextCursor block = textCursor(box);
    block.beginEditBlock();
    insert(box, text);
    block.endEditBlock();
}

// A text as the box will hold it: a several-line box makes one break of a Windows line end (and of a
// lone carriage return), so each is one character of its limit.
QString heldBy(const QWidget *box, const QString &text) {
    if (qobject_cast<const QLineEdit *>(box) || !text.contains(u'\r'))
        return text;
    QString held = text;
    held.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    held.replace(u'\r', u'\n');
    return held;
}

// How many characters typing may still add; replacing: what is entered takes the selection's place.
int room(const QWidget *box, int limit, bool replacing = true) {
    int used = Characters(textOf(box));
    if (replacing)
        used -= Characters(selectionOf(box));
    return std::max(0, limit - used);
}

// Enters as much of text as there is room for; where there is none, nothing changes (the selection
// stays too).
void enterLimited(QWidget *box, int limit, const QString &text, bool pasted = false) {
    const QString fits = Left(heldBy(box, text), room(box, limit));
    if (fits.isEmpty())
        return;
    if (pasted)
        insertPasted(box, fits);
    else
        insert(box, fits);
}

// The characters that an input method's commit takes the place of: the selection, which the box
// takes out first, and then its replacement, counted from the cursor.
int replacedBy(const QWidget *box, const QInputMethodEvent *event) {
    QString text = textOf(box);
    int at = 0, selectionStart = 0, selectionLength = 0;
    if (auto *line = qobject_cast<const QLineEdit *>(box)) {
        at = line->cursorPosition();
        if (line->hasSelectedText()) {
            selectionStart = line->selectionStart();
            selectionLength = line->selectionLength();
        }
    } else {
        const QTextCursor cursor = textCursor(box);
        at = cursor.position();
        selectionStart = cursor.selectionStart();
        selectionLength = cursor.selectionEnd() - cursor.selectionStart();
    }
    int replaced = 0;
    if (selectionLength > 0) {
        replaced = Characters(text.mid(selectionStart, selectionLength));
        text.remove(selectionStart, selectionLength);
        at = selectionStart;
    }
    // A replacement that reaches past the text takes nothing out in the boxes; counting none is safe.
    const int from = at + event->replacementStart(), length = event->replacementLength();
    if (length > 0 && from >= 0 && from + length <= text.size())
        replaced += Characters(text.mid(from, length));
    return replaced;
}

// A key that enters its text, as the boxes themselves decide it.
bool entersText(const QKeyEvent *key, bool severalLines, bool tabEnters) {
    if (severalLines && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        return true;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text[0];
    // Formatting marks, the zero-width non-joiner above all, are typed with Ctrl+Shift on some keyboards.
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate() ||
           (tabEnters && c == u'\t');
}

// Watches every road by which a user enters text into one box: keys, the input method, pasting by
// key, menu or middle button, and dropping.
class Limit : public QObject {
public:
    Limit(QWidget *box, int limit) : QObject(box), m_box(box), m_limit(limit) {
        box->setProperty(LimitProperty, limit);
        box->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
            area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (m_box->property("readOnly").toBool() || !m_box->isEnabled())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: return key(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent *>(event)); return false;
        case QEvent::Drop: return drop(static_cast<QDropEvent *>(event));
        case QEvent::MouseButtonRelease: return middleButton(static_cast<QMouseEvent *>(event));
        case QEvent::ContextMenu: return menu(static_cast<QContextMenuEvent *>(event));
        default: return false;
        }
    }

private:
    QPlainTextEdit *plain() const { return qobject_cast<QPlainTextEdit *>(m_box); }
    int room(bool replacing = true) const { return TextLimit::room(m_box, m_limit, replacing); }
    bool fits(const QString &text, bool replacing = true) const {
        return Characters(heldBy(m_box, text)) <= room(replacing);
    }

    bool key(QKeyEvent *key) {
        if (key->matches(QKeySequence::Paste)) {
            const QString text = QGuiApplication::clipboard()->text();
            if (fits(text))
                return false; // the box's own paste, one step of its undo
            enterLimited(m_box, m_limit, text, true);
            return true;
        }
        const bool severalLines = plain() != nullptr;
        if (!entersText(key, severalLines, severalLines && !plain()->tabChangesFocus()))
            return false;
        const bool newLine = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString typed = severalLines && newLine ? QStringLiteral("\n") : key->text();
        if (fits(typed))
            return false;
        if (!newLine)
            enterLimited(m_box, m_limit, typed);
        return true;
    }

    void inputMethod(QInputMethodEvent *event) {
        const QString commit = heldBy(m_box, event->commitString());
        if (commit.isEmpty())
            return;
        // What the commit replaces makes room for it.
        const int roomLeft = std::max(0, m_limit - Characters(textOf(m_box)) + replacedBy(m_box, event));
        if (Characters(commit) > roomLeft)
            event->setCommitString(Left(commit, roomLeft), event->replacementStart(), event->replacementLength());
    }

    bool drop(QDropEvent *event) {
        // A move inside the box takes out what it puts in; a copy adds to it as any other drop does.
        const bool inside = event->source() == m_box || (plain() && event->source() == plain()->viewport());
        if (inside && event->dropAction() == Qt::MoveAction)
            return false;
        if (!event->mimeData()->hasText() || fits(event->mimeData()->text(), false))
            return false;
        event->ignore();
        return true;
    }

    // The middle button pastes the selection of the window system, at the place it was pressed.
    bool middleButton(QMouseEvent *event) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        if (fits(text, false))
            return false;
        if (auto *line = qobject_cast<QLineEdit *>(m_box))
            line->deselect();
        else
            plain()->setTextCursor(plain()->cursorForPosition(event->position().toPoint()));
        enterLimited(m_box, m_limit, text, true);
        return true;
    }

    // The box's own menu, whose Paste pastes through the limit.
    bool menu(QContextMenuEvent *event) {
        auto *line = qobject_cast<QLineEdit *>(m_box);
        QMenu *menu = line ? line->createStandardContextMenu() : plain()->createStandardContextMenu(event->pos());
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste") ||
                action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { paste(); });
            } else if (action->menu()) {
                // The control characters, each typed as one.
                action->setEnabled(room() > 0);
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    void paste() {
        const QString text = QGuiApplication::clipboard()->text();
        if (!fits(text))
            enterLimited(m_box, m_limit, text, true);
        else if (auto *line = qobject_cast<QLineEdit *>(m_box))
            line->paste();
        else
            plain()->paste();
    }

    QWidget *m_box;
    int m_limit;
};
} // namespace

int Characters(const QString &text) {
    int n = 0;
    for (int i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QString Left(const QString &text, int limit) {
    int end = 0;
    for (int n = 0; n < limit && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

void CountCharacters(QWidget *window) {
    const int unlimited = QLineEdit().maxLength();
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (box->maxLength() >= unlimited || box->property(LimitProperty).isValid())
            continue;
        // Qt's own maximum would cut text that the program puts in, and count UTF-16 units.
        new Limit(box, box->maxLength());
        box->setMaxLength(unlimited);
    }
}

void Install(QPlainTextEdit *box, int limit) { new Limit(box, limit); }

int Of(const QWidget *box) {
    const QVariant limit = box->property(LimitProperty);
    if (limit.isValid())
        return limit.toInt();
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->maxLength() < QLineEdit().maxLength() ? line->maxLength() : 0;
    return 0;
}

void Enter(QWidget *box, const QString &text) {
    const QVariant limit = box->property(LimitProperty);
    if (limit.isValid())
        enterLimited(box, limit.toInt(), text);
    else
        insert(box, text);
}

} // namespace TextLimit
