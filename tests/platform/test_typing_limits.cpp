// Typing limits against a drag inside the box itself, which runs the window system's own drag.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/TextLimit.h"

namespace {

void select(QPlainTextEdit *box, int from, int to) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// The middle of the place in the box's first line where a click puts the cursor at this position.
QPoint placeOf(QPlainTextEdit *box, int position) {
    QWidget *area = box->viewport();
    const int y = box->cursorRect(box->textCursor()).center().y();
    const auto at = [box, y](int x) { return box->cursorForPosition(QPoint(x, y)).position(); };
    for (int x = 0; x < area->width(); ++x)
        if (at(x) == position) {
            int end = x;
            while (end + 1 < area->width() && at(end + 1) == position)
                ++end;
            return QPoint((x + end) / 2, y);
        }
    ADD_FAILURE() << "no place for position " << position;
    return QPoint();
}

// Drags the selection from the place of one position to that of another, with Ctrl held for a copy.
// The drag runs its own event loop: the moves after the first and the release are sent from within it.
void dragSelection(QPlainTextEdit *box, int from, int to, bool copy) {
    QWidget *area = box->viewport();
    const QPoint start = placeOf(box, from), end = placeOf(box, to);
    const Qt::KeyboardModifiers mods = copy ? Qt::ControlModifier : Qt::NoModifier;
    const auto move = [area, mods](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(area, &event);
    };
    QTest::mousePress(area, Qt::LeftButton, mods, start);
    QTimer::singleShot(50, area, [=] {
        move((start + end) / 2);
        move(end);
        QTimer::singleShot(50, area, [=] { QTest::mouseRelease(area, Qt::LeftButton, mods, end); });
    });
    move(start + QPoint(QApplication::startDragDistance() + 2, 0) * (end.x() < start.x() ? -1 : 1));
    QTest::qWait(50);
}

// One-line boxes start no drag of their own.
TEST(TypingLimitDrag, ACopyDraggedInsideASeveralLineBoxIsHeldToItsLimitAndAMoveIsFree) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "a drag runs only on a real display";
    QPlainTextEdit box;
    box.setLayoutDirection(Qt::LeftToRight);
    TextLimit::Install(&box, 10);
    box.resize(400, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    const struct {
        const char *what;
        int selected;
        bool copy;
        QString result;
    } drags[] = {
        {"a copy past the limit", 3, true, QStringLiteral("abcdefgh")},
        {"a copy within the limit", 2, true, QStringLiteral("abcdefghab")},
        {"a move", 3, false, QStringLiteral("defghabc")},
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.what);
        box.setPlainText(QStringLiteral("abcdefgh"));
        box.setFocus();
        select(&box, 0, drag.selected);
        dragSelection(&box, 1, 8, drag.copy);
        EXPECT_EQ(box.toPlainText().toStdString(), drag.result.toStdString());
    }
}

} // namespace
