// The details page of both question bank windows: every box on it describes one question of the
// chosen lesson, the boxes bound to the file take no typing, and what is deleted or copied is what
// the page shows.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>

#include "QuestionBankSupport.h"
#include "questions/QuestionManagementPage.h"
#include "ui_QuestionManagementPage.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
const QString Lesson = u"مباني کامپيوتر"_s;
const QString Other = u"رياضي"_s;
const QString Empty = u"خالي"_s;

class DetailsPageTest : public QuestionBankTest {
protected:
    void SetUp() override {
        QuestionBankTest::SetUp();
        MakeLesson(Lesson, 10);
        MakeLesson(Other, 3);
        MakeLesson(Empty, 0);
        // Another lesson's questions read apart from this one's.
        Exec(u"UPDATE "_s + table(Other) +
             u" SET Question = 'R ' || Question, Answer1 = 'R ' || Answer1, Answer2 = 'R ' || Answer2, "
             u"Answer3 = 'R ' || Answer3, Answer4 = 'R ' || Answer4, Answer5 = 'R ' || Answer5, ID = ID + 100"_s);
    }

    static QString table(const QString &lesson) { return Db::QuoteIdent(SharedDatabase::QuestionTableName(lesson)); }
    static bool isBrowse(QuestionBankForm &w) { return dynamic_cast<frmq2 *>(&w) != nullptr; }

    // Every box of the details page that shows the question: the question, the four options, the
    // correct option, the record id, then the two reveals (the correct option and the explanation).
    static QStringList page(QuestionBankForm &w) {
        auto &u = w.ui();
        if (isBrowse(w))
            return {u.tq->toPlainText(), u.ta1->text(),          u.ta2->text(),
                    u.ta3->text(),       u.Combo1->currentText(), u.Combot->currentText(),
                    u.Text2->text(),     u.TrueAnswerBox->currentText(), u.Text1->text()};
        return {u.QuestionBox->toPlainText(), u.AnswerBox1->text(),        u.AnswerBox2->text(),
                u.AnswerBox3->text(),         u.AnswerBox4->currentText(), u.TrueAnswerBox->currentText(),
                u.Text2->text(),              u.TrueAnswerBox->currentText(), u.Text1->text()};
    }

    // The same boxes filled from the file's row of that record id.
    QStringList stored(const QString &lesson, int id) {
        QSqlQuery q = Db::Exec(TestDb(),
                               u"SELECT Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer, ID, TrueAnswer, "
                               u"Answer5 FROM "_s + table(lesson) + u" WHERE ID = ?"_s,
                               {id});
        QStringList row;
        if (q.next())
            for (int i = 0; i < 9; ++i)
                row << q.value(i).toString();
        return row;
    }

    // The page describes one question of the lesson, the current record, and its reveals belong to it.
    void expectOneQuestion(QuestionBankForm &w, const QString &lesson) {
        const QStringList shown = page(w);
        const int id = shown[6].toInt();
        EXPECT_EQ(shown, stored(lesson, id));
        EXPECT_EQ(currentId(w), id) << "the record under the page";
        EXPECT_EQ(w.ui().DarsBox->text(), lesson);
    }

    // The question with that id is no longer in the file, and the others are.
    void expectDeletedOnly(const QString &lesson, int id, int left) {
        EXPECT_TRUE(stored(lesson, id).isEmpty()) << id;
        EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM "_s + table(lesson)).toInt(), left);
    }

    // Runs the steps on the details page of each window in turn, opened on the lesson, then unloads it.
    template <class Steps> void forBothWindows(Steps steps) {
        for (int which = 0; which < 2; ++which) {
            QuestionBankForm &w = which == 0 ? static_cast<QuestionBankForm &>(details<QuestionForm>(Lesson))
                                             : static_cast<QuestionBankForm &>(details<frmq2>(Lesson));
            SCOPED_TRACE(w.Name().toStdString());
            steps(w);
            w.Unload();
        }
    }

    void reveal(QuestionBankForm &w) {
        QTest::mouseClick(w.ui().Label5, Qt::LeftButton);
        QTest::mouseClick(w.ui().Label11, Qt::LeftButton);
        ASSERT_TRUE(w.ui().TrueAnswerBox->isVisible());
        ASSERT_TRUE(w.ui().Text1->isVisible());
    }
};

TEST_F(DetailsPageTest, NoBoundBoxTakesTypingOutsideInputMode) {
    forBothWindows([&](QuestionBankForm &w) {
        auto &u = w.ui();
        auto &m = w.Management->ui();
        reveal(w);
        const QStringList before = page(w);
        // Another workstation changes the question on screen meanwhile.
        Exec(u"UPDATE "_s + table(Lesson) + u" SET Question = 'elsewhere', Answer5 = 'also elsewhere' WHERE ID = 1"_s);
        QVector<QWidget *> bound{u.QuestionBox, u.TrueAnswerBox, u.Text1, u.txtq, u.txtp, u.txtt, u.txtn, u.txtedit};
        if (!isBrowse(w))
            bound << u.AnswerBox1 << u.AnswerBox2 << u.AnswerBox3 << u.AnswerBox4 << u.Text2;
        for (QWidget *box : {static_cast<QWidget *>(m.Text3), static_cast<QWidget *>(m.Text4),
                             static_cast<QWidget *>(m.Text5), static_cast<QWidget *>(m.Text6),
                             static_cast<QWidget *>(m.Text7), static_cast<QWidget *>(m.Text8)})
            if (box)
                bound << box;
        for (QWidget *box : bound) {
            const std::string name = box->objectName().toStdString();
            if (auto *line = qobject_cast<QLineEdit *>(box)) {
                EXPECT_TRUE(line->isReadOnly()) << name;
            } else if (auto *text = qobject_cast<QPlainTextEdit *>(box)) {
                EXPECT_TRUE(text->isReadOnly()) << name;
            }
            if (!box->isVisible())
                continue;
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, u"Q"_s);
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Delete})
                QTest::keyClick(box, key);
        }
        EXPECT_EQ(page(w), before);
        click(w, u.Toolbar3, 3);
        EXPECT_EQ(Scalar(u"SELECT Question || '|' || Answer5 || '|' || Answer1 || '|' || TrueAnswer FROM "_s +
                         table(Lesson) + u" WHERE ID = 1"_s)
                      .toString(),
                  u"elsewhere|also elsewhere|A1-1|1"_s);
        EXPECT_EQ(Scalar(u"SELECT passedit FROM setting"_s).toString(), "1234");
        Exec(u"UPDATE "_s + table(Lesson) + u" SET Question = 'Question 1', Answer5 = 'Why 1' WHERE ID = 1"_s);
    });
}

// In input mode the bound boxes lie under the input boxes: Tab never reaches them, so nothing typed
// goes into the row on screen.
TEST_F(DetailsPageTest, TabInInputModeNeverReachesABoundBox) {
    forBothWindows([&](QuestionBankForm &w) {
        auto &u = w.ui();
        click(w, u.Toolbar3, 3);
        reveal(w);
        const QStringList onScreen = stored(Lesson, 2);
        click(w, u.Toolbar2, 5);
        ASSERT_TRUE(Activate(w.Widget()));
        u.tq->setFocus();
        const QVector<QWidget *> covered{u.QuestionBox, u.AnswerBox1, u.AnswerBox2,   u.AnswerBox3,
                                         u.AnswerBox4,  u.Text1,      u.TrueAnswerBox, u.Combo1};
        QStringList walk;
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *at = QApplication::focusWidget();
            walk << at->objectName();
            // What the user types where Tab took them.
            if (covered.contains(at))
                QTest::keyClicks(at, u"Q"_s);
        }
        for (QWidget *box : covered)
            EXPECT_FALSE(walk.contains(box->objectName())) << walk.join(u' ').toStdString();
        type(w, {});
        click(w, u.Toolbar2, 3);
        EXPECT_TRUE(msgs.calls.empty());
        EXPECT_EQ(stored(Lesson, 2), onScreen) << "the row on screen is as it was";
        EXPECT_EQ(questions(Lesson).last(), Typed{}.question);
    });
}

// A lesson chosen with the details page in view: the page names it and shows its first question, or
// nothing for a lesson without questions; a new question goes into it.
TEST_F(DetailsPageTest, ALessonChosenOnTheDetailsPageIsTheOneThePageNamesShowsAndStoresInto) {
    forBothWindows([&](QuestionBankForm &w) {
        auto &u = w.ui();
        click(w, u.Toolbar3, 3);
        reveal(w);
        ASSERT_EQ(u.SSTab->currentIndex(), 1);

        choose(w, Empty);
        EXPECT_EQ(u.DarsBox->text(), Empty);
        EXPECT_EQ(page(w), QStringList(9, QString())) << "nothing of the lesson before";

        choose(w, Other);
        EXPECT_EQ(u.SSTab->currentIndex(), 1);
        expectOneQuestion(w, Other);
        EXPECT_EQ(page(w)[0], u"R Question 1"_s);

        const QStringList lessonBefore = questions(Lesson);
        click(w, u.Toolbar2, 5);
        // The bank window's input starts empty, the browse window's from the question on display.
        if (!isBrowse(w))
            type(w, {.question = u"R typed"_s});
        else
            u.Comboa4->setEditText(u"هيچکدام"_s);
        click(w, u.Toolbar2, 3);
        EXPECT_TRUE(msgs.calls.empty());
        EXPECT_EQ(questions(Other).last(), isBrowse(w) ? u"R Question 1"_s : u"R typed"_s);
        EXPECT_EQ(questions(Lesson), lessonBefore);
        EXPECT_EQ(questions(Empty), QStringList());
    });
}

// Every move of the browse window's record takes the whole page with it: first, last, the list's bar,
// a double click on a row, previous and next.
TEST_F(DetailsPageTest, EveryMoveShowsOneQuestionOnTheWholePage) {
    auto &w = details<frmq2>(Lesson);
    auto &u = w.ui();
    expectOneQuestion(w, Lesson);
    EXPECT_EQ(currentId(w), 1);
    const struct {
        const char *what;
        std::function<void()> move;
        int id;
    } moves[] = {
        {"next", [&] { click(w, u.Toolbar3, 3); }, 2},
        {"last", [&] { click(w, u.Toolbar3, 4); }, 10},
        {"previous", [&] { click(w, u.Toolbar3, 2); }, 9},
        {"first", [&] { click(w, u.Toolbar3, 1); }, 1},
        {"next again", [&] { click(w, u.Toolbar3, 3); }, 2},
        {"double click on row 7",
         [&] {
             u.SSTab->setCurrentIndex(0);
             doubleClickRow(w, 6);
         },
         7},
        {"the list's last",
         [&] {
             u.SSTab->setCurrentIndex(0);
             click(w, u.Toolbar1, 4);
             u.SSTab->setCurrentIndex(1);
         },
         10},
        {"previous after the list's bar", [&] { click(w, u.Toolbar3, 2); }, 9},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.what);
        m.move();
        EXPECT_EQ(u.SSTab->currentIndex(), 1);
        reveal(w);
        EXPECT_EQ(currentId(w), m.id);
        expectOneQuestion(w, Lesson);
        EXPECT_EQ(w.DetailsPosition(), m.id - 1);
    }
}

// Cancel gives back the question shown before New; Save shows the saved question with its own id.
TEST_F(DetailsPageTest, CancelShowsTheQuestionBeforeTheInputAndSaveTheSavedOne) {
    auto &w = details<frmq2>(Lesson);
    auto &u = w.ui();
    click(w, u.Toolbar3, 3);
    click(w, u.Toolbar3, 3);
    ASSERT_EQ(currentId(w), 3);
    click(w, u.Toolbar2, 5);
    type(w, {.question = u"never stored"_s});
    click(w, u.Toolbar2, 1);
    reveal(w);
    EXPECT_EQ(currentId(w), 3);
    expectOneQuestion(w, Lesson);
    EXPECT_EQ(u.tq->toPlainText(), "Question 3");

    click(w, u.Toolbar2, 5);
    type(w, {.question = u"stored"_s, .a4 = u"its own fourth"_s});
    click(w, u.Toolbar2, 3);
    ASSERT_TRUE(msgs.calls.empty());
    reveal(w);
    EXPECT_EQ(currentId(w), 11);
    expectOneQuestion(w, Lesson);
    EXPECT_EQ(u.tq->toPlainText(), "stored");
    EXPECT_EQ(u.Combo1->currentText(), "its own fourth");
    EXPECT_EQ(u.Text2->text(), "11");

    // A question added by another workstation meanwhile does not move the page off its question.
    Exec(u"INSERT INTO "_s + table(Lesson) + u" (ID, Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer) "
                                           u"VALUES (2000, 'elsewhere', 'a', 'b', 'c', 'd', 1)"_s);
    click(w, u.Toolbar3, 2);
    EXPECT_EQ(currentId(w), 10);
    click(w, u.Toolbar2, 5);
    click(w, u.Toolbar2, 1);
    EXPECT_EQ(currentId(w), 10);
    expectOneQuestion(w, Lesson);
}

// The question deleted is the one the page shows, however the page came to show it.
TEST_F(DetailsPageTest, DeleteRemovesTheQuestionOnScreen) {
    UnlockedFlag = 1;
    auto &w = details<frmq2>(Lesson);
    auto &u = w.ui();
    const struct {
        const char *what;
        int row;                  // the row double-clicked in the list
        std::vector<int> buttons; // then these of the details bar
    } cases[] = {
        {"next, then last", 0, {3, 4}},
        {"last, then first", 0, {4, 1}},
        {"a double click, then previous", 4, {2}},
    };
    int left = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        u.SSTab->setCurrentIndex(0);
        doubleClickRow(w, c.row);
        for (int button : c.buttons)
            click(w, u.Toolbar3, button);
        const int shown = u.Text2->text().toInt();
        const QString question = u.tq->toPlainText();
        ASSERT_EQ(stored(Lesson, shown).value(0), question);
        answerPassword(u"1234"_s);
        click(w, u.Toolbar2, 2);
        expectDeletedOnly(Lesson, shown, --left);
        EXPECT_FALSE(questions(Lesson).contains(question));
        EXPECT_EQ(u.CountLAB->text(), QString::number(left));
    }
}

// While a question is being typed the viewer cannot be opened, as the lesson cannot be changed.
TEST_F(DetailsPageTest, TheViewerButtonIsOffWhileAQuestionIsTyped) {
    auto &w = details<frmq2>(Lesson);
    auto &u = w.ui();
    ASSERT_TRUE(u.cmdq3->isEnabled());
    for (int end : {1, 3}) {
        SCOPED_TRACE(end);
        click(w, u.Toolbar2, 5);
        EXPECT_FALSE(u.cmdq3->isEnabled());
        type(w, {.question = u"typed"_s});
        QTest::mouseClick(u.cmdq3, Qt::LeftButton);
        ASSERT_TRUE(w.IsLoaded());
        EXPECT_TRUE(modal.opened.empty() || modal.opened.back() != u"frmq3"_s);
        EXPECT_EQ(u.tq->toPlainText(), "typed");
        click(w, u.Toolbar2, end);
        EXPECT_TRUE(u.cmdq3->isEnabled());
    }
    EXPECT_EQ(questions(Lesson).last(), "typed");
}

// A Save asks for the lesson to be read again at the list; a Cancel after it does not undo that, so
// the lesson held in memory has every question of the file.
TEST_F(DetailsPageTest, CancelAfterASaveKeepsTheReloadTheSaveAskedFor) {
    forBothWindows([&](QuestionBankForm &w) {
        auto &u = w.ui();
        const int which = isBrowse(w) ? 1 : 0;
        const int before = Scalar(u"SELECT COUNT(*) FROM "_s + table(Lesson)).toInt();
        click(w, u.Toolbar2, 5);
        type(w, {.question = u"saved %1"_s.arg(which)});
        click(w, u.Toolbar2, 3);
        ASSERT_TRUE(w.ListDirty());
        click(w, u.Toolbar2, 5);
        click(w, u.Toolbar2, 1);
        EXPECT_TRUE(w.ListDirty());
        // Another workstation adds one more before the list is seen again.
        Exec(u"INSERT INTO "_s + table(Lesson) + u" (Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer) "
                                               u"VALUES ('elsewhere %1', 'a', 'b', 'c', 'd', 1)"_s.arg(which));
        u.SSTab->setCurrentIndex(0);
        EXPECT_FALSE(w.ListDirty());
        EXPECT_EQ(u.CountLAB->text(), QString::number(before + 2));
        EXPECT_EQ(w.Adodc1->Recordset().SortSpec(), "ID") << "read as a lesson choice reads it";
        if (isBrowse(w)) {
            ASSERT_EQ(QuestionCount, before + 2);
            EXPECT_EQ(QuestionTexts(0, before), u"saved 1"_s);
            EXPECT_EQ(QuestionTexts(0, before + 1), u"elsewhere 1"_s);
        }
    });
}
} // namespace
