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

    void reveal(QuestionBankForm &w) {
        QTest::mouseClick(w.ui().Label5, Qt::LeftButton);
        QTest::mouseClick(w.ui().Label11, Qt::LeftButton);
        ASSERT_TRUE(w.ui().TrueAnswerBox->isVisible());
        ASSERT_TRUE(w.ui().Text1->isVisible());
    }
};

TEST_F(DetailsPageTest, NoBoundBoxTakesTypingOutsideInputMode) {
    for (int which = 0; which < 2; ++which) {
        QuestionBankForm &w = which == 0 ? static_cast<QuestionBankForm &>(details<QuestionForm>(Lesson))
                                         : static_cast<QuestionBankForm &>(details<frmq2>(Lesson));
        SCOPED_TRACE(w.Name().toStdString());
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
        w.Unload();
    }
}

// In input mode the bound boxes lie under the input boxes: Tab never reaches them, so nothing typed
// goes into the row on screen.
TEST_F(DetailsPageTest, TabInInputModeNeverReachesABoundBox) {
    for (int which = 0; which < 2; ++which) {
        QuestionBankForm &w = which == 0 ? static_cast<QuestionBankForm &>(details<QuestionForm>(Lesson))
                                         : static_cast<QuestionBankForm &>(details<frmq2>(Lesson));
        SCOPED_TRACE(w.Name().toStdString());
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
        w.Unload();
    }
}
} // namespace
