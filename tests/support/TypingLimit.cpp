#include "TypingLimit.h"

#include "Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString textOf(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
}

// As the program puts a text in: the box's undo starts afresh.
void put(QWidget *box, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        qobject_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

int cursorOf(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->cursorPosition();
    return qobject_cast<QPlainTextEdit *>(box)->textCursor().position();
}

void setCursor(QWidget *box, int at) {
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setCursorPosition(at);
        return;
    }
    auto *plain = qobject_cast<QPlainTextEdit *>(box);
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(at);
    plain->setTextCursor(cursor);
}

void type(QWidget *box, const QString &text) { QTest::keyClicks(box, text); }

// Some programs offer a text as Markdown first, and as plain text after it.
bool offeredAsMarkdownFirst = false;

void putOnClipboard(const QString &text) {
    if (!offeredAsMarkdownFirst) {
        QGuiApplication::clipboard()->setText(text);
        return;
    }
    OfferMarkdownFirst(text);
}

void pasteByKey(QWidget *box, const QString &text) {
    putOnClipboard(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Paste from the box's own menu, opened where the user right-clicks.
void pasteByMenu(QWidget *box, const QString &text) {
    putOnClipboard(text);
    QWidget *target = box;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        target = plain->viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().endsWith(u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            paste = action;
    ASSERT_NE(paste, nullptr) << "no Paste in the menu";
    paste->trigger();
    menu->close();
}

void undo(QWidget *box) { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }

// An input method's commit that takes the place of `length` characters from `start` (relative to the cursor).
void commit(QWidget *box, const QString &text, int start, int length) {
    QInputMethodEvent event;
    event.setCommitString(text, start, length);
    QApplication::sendEvent(box, &event);
}

struct Entry {
    const char *how;
    std::function<void(QWidget *, const QString &)> enter;
};
} // namespace

void ExpectTypingLimit(QWidget *box, int limit) {
    box->setFocus();
    const QString before = QString(limit - 2, u'a') + u'Z'; // one short of full
    const Entry entries[] = {{"typed", type}, {"pasted", pasteByKey}, {"pasted from the menu", pasteByMenu}};
    const std::pair<const char *, int> places[] = {{"start", 0}, {"middle", limit / 2}, {"end", limit}};
    for (const Entry &entry : entries)
        for (const auto &[where, at] : places) {
            SCOPED_TRACE(std::string(entry.how) + " at the " + where);
            put(box, before);
            setCursor(box, limit - 1);
            type(box, QStringLiteral("Y")); // now full
            const QString full = before + u'Y';
            ASSERT_EQ(textOf(box), full);
            setCursor(box, at);
            entry.enter(box, QStringLiteral("bcd"));
            EXPECT_EQ(textOf(box), full) << "what was in the full box changed";
            EXPECT_EQ(cursorOf(box), at) << "the cursor left the place of the typing";
            undo(box);
            EXPECT_EQ(textOf(box), before) << "undo no longer takes back the typing before";
        }

    // Room for two: the first two characters of a paste, where it is pasted.
    for (const Entry &entry : {entries[1], entries[2]}) {
        SCOPED_TRACE(std::string(entry.how) + " with room for two");
        const QString roomForTwo(limit - 2, u'a');
        put(box, roomForTwo);
        setCursor(box, 1);
        entry.enter(box, QStringLiteral("bcd"));
        EXPECT_EQ(textOf(box), QStringLiteral("abc") + roomForTwo.mid(1));
        EXPECT_EQ(cursorOf(box), 3);
    }

    // An input method that replaces the characters before the cursor has their room: a full box takes
    // as much of the commit as it replaces.
    {
        const QString full = QString(limit - 1, u'a') + u'Z';
        const struct {
            const char *what;
            QString commit;
            int at, start, length;
            QString result;
        } commits[] = {
            {"one for one at the end", QStringLiteral("X"), limit, -1, 1, full.left(limit - 1) + u'X'},
            {"two for one at the end", QStringLiteral("XY"), limit, -1, 1, full.left(limit - 1) + u'X'},
            {"two for two in the middle", QStringLiteral("XY"), 3, -2, 2, u'a' + QStringLiteral("XY") + full.mid(3)},
            {"one for none", QStringLiteral("X"), limit, 0, 0, full},
        };
        for (const auto &c : commits) {
            SCOPED_TRACE(std::string("an input method's commit, ") + c.what);
            put(box, full);
            setCursor(box, c.at);
            commit(box, c.commit, c.start, c.length);
            EXPECT_EQ(textOf(box), c.result);
        }
    }

    // A paste that fits only in part is a step of the undo of its own: the typing before it stays.
    for (const Entry &entry : {entries[1], entries[2]}) {
        SCOPED_TRACE(std::string(entry.how) + " in part, then undone");
        const QString roomForThree(limit - 3, u'a');
        put(box, roomForThree);
        setCursor(box, limit - 3);
        type(box, QStringLiteral("b"));
        entry.enter(box, QStringLiteral("cde"));
        ASSERT_EQ(textOf(box), roomForThree + QStringLiteral("bcd"));
        undo(box);
        EXPECT_EQ(textOf(box), roomForThree + u'b');
        type(box, QStringLiteral("x"));
        EXPECT_EQ(textOf(box), roomForThree + QStringLiteral("bx"));
    }

    // A several-line box holds a Windows line end as one break, and counts it so.
    if (qobject_cast<QPlainTextEdit *>(box)) {
        const QString roomForThree(limit - 3, u'a');
        const std::pair<QString, QString> pastes[] = {
            {QStringLiteral("b\r\nc"), QStringLiteral("b\nc")},
            {QStringLiteral("b\r\ncd"), QStringLiteral("b\nc")},
            {QStringLiteral("\r\n\r\n\r\n\r\n"), QStringLiteral("\n\n\n")},
        };
        for (const Entry &entry : {entries[1], entries[2]})
            for (const auto &[pasted, held] : pastes) {
                const QString shown = QString(pasted).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
                SCOPED_TRACE(std::string(entry.how) + " with Windows line ends: " + shown.toStdString());
                put(box, roomForThree);
                setCursor(box, limit - 3);
                entry.enter(box, pasted);
                EXPECT_EQ(textOf(box), roomForThree + held);
                EXPECT_EQ(cursorOf(box), limit);
            }
    }

    // A text offered as Markdown first enters as its plain text, held to the limit as any paste.
    for (const Entry &entry : {entries[1], entries[2]}) {
        const QScopedValueRollback markdownFirst(offeredAsMarkdownFirst, true);
        const QString roomForFive(limit - 5, u'a');
        for (const auto &[pasted, held] : {std::pair{QStringLiteral("bc"), QStringLiteral("bc")},
                                           std::pair{QStringLiteral("bcdefgh"), QStringLiteral("bcdef")}}) {
            SCOPED_TRACE(std::string(entry.how) + " from a clipboard with Markdown first: " + pasted.toStdString());
            put(box, roomForFive);
            setCursor(box, limit - 5);
            entry.enter(box, pasted);
            EXPECT_EQ(textOf(box), roomForFive + held);
            if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
                EXPECT_EQ(plain->document()->toRawText(), roomForFive + held) << "formatted text entered";
            }
        }
    }

    // Put in by the program: whole, however long.
    const QString stored = QString(limit, u'a') + QStringLiteral("END");
    put(box, stored);
    EXPECT_EQ(textOf(box), stored) << "a text put in by the program was cut";
    setCursor(box, 0);
    type(box, QStringLiteral("b"));
    pasteByKey(box, QStringLiteral("b"));
    EXPECT_EQ(textOf(box), stored) << "typing added to a box over its limit";
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(textOf(box), stored.mid(1)) << "deleting in a box over its limit";
}
