// The browse window's lesson choice into the question arrays and its details bar stepping them.
#include <QTabWidget>
#include <QTableView>

#include "QuestionBankSupport.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
// The lesson's name holds spaces, which the choice must keep in CurrentLessonName exactly as they
// are.
const QString Lesson = u"مباني کامپيوتر"_s;
// Its table is the name with the spaces dropped and a Q before it, double-quoted so the SQL takes
// it whole as one identifier.
const QString Table = u"\"Qمبانيکامپيوتر\""_s;

class LessonInMemoryTest : public QuestionBankTest {
protected:
    // Answer5 gets a text that the copy into the arrays leaves behind, and trueAnswer is a
    // QVariant so a test can store a value that is not a whole number.
    void addQuestion(int id, const QString &text, const QVariant &trueAnswer) {
        Exec(u"INSERT INTO "_s + Table + u" (ID, Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer, Answer5) "
                                        u"VALUES (?, ?, ?, ?, ?, ?, ?, 'not copied')"_s,
             {id, text, text + u"-1"_s, text + u"-2"_s, text + u"-3"_s, text + u"-4"_s, trueAnswer});
    }

    // Opens the browse window, chooses the lesson and double-clicks the first grid row, which
    // opens the details page at that record.
    frmq2 &details() {
        auto &w = open<frmq2>();
        choose(w, Lesson);
        doubleClickRow(w, 0);
        return w;
    }

    // What the display boxes show: question, options, correct option and record id.
    static QStringList shown(frmq2 &w) {
        auto &u = w.ui();
        return {u.tq->toPlainText(), u.ta1->text(),        u.ta2->text(),  u.ta3->text(),
                u.Combo1->currentText(), u.Combot->currentText(), u.Text2->text()};
    }
    // Question q of a lesson made by the fixture, as the display boxes show it.
    static QStringList made(int q) {
        // For q = 3 this gives "Question 3", "A3-1" to "A3-4", correct option (3 - 1) % 4 + 1 = 3
        // and record id 3.
        QStringList boxes{QStringLiteral("Question %1").arg(q)};
        for (int k = 1; k <= 4; ++k)
            boxes << QStringLiteral("A%1-%2").arg(q).arg(k);
        return boxes << QString::number((q - 1) % 4 + 1) << QString::number(q);
    }
};

TEST_F(LessonInMemoryTest, TheChoiceCopiesTheLessonInRecordIdOrderAndKeepsTheNameWithItsSpaces) {
    MakeLesson(Lesson, 0);
    // The records go in out of order, 7 before 2, so the expected order 2, 7, 9 can only come from
    // sorting by ID; record 9's text "2.5" is held as option 2.
    addQuestion(7, u"هفت"_s, 3);
    addQuestion(2, u"دو"_s, 1);
    addQuestion(9, u"نه"_s, u"2.5"_s);
    auto &w = open<frmq2>();
    choose(w, Lesson);
    EXPECT_EQ(CurrentLessonName, Lesson);
    ASSERT_EQ(QuestionCount, 3);
    ASSERT_EQ(QuestionTexts.Columns(), 3);
    const struct {
        QString text;
        int option, id;
    } expected[] = {{u"دو"_s, 1, 2}, {u"هفت"_s, 3, 7}, {u"نه"_s, 2, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QuestionTexts(0, i), expected[i].text) << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(AnswerTexts(k, i), expected[i].text + u'-' + QString::number(k + 1)) << i;
        EXPECT_EQ(CorrectOptions(0, i), expected[i].option) << i;
        EXPECT_EQ(CorrectOptions(1, i), expected[i].id) << i;
    }
    EXPECT_TRUE(w.ui().DataGrid1->isVisible());
    EXPECT_EQ(w.ui().CountLAB->text(), "3");
    EXPECT_EQ(w.Adodc1->Recordset().SortSpec(), "ID");
    EXPECT_EQ(shown(w), (QStringList{u"دو"_s, u"دو-1"_s, u"دو-2"_s, u"دو-3"_s, u"دو-4"_s, u"1"_s, u"2"_s}))
        << "the details page shows the first question";
    EXPECT_EQ(w.DetailsPosition(), 0);
}

// A lesson table that lacks a field is not copied in part: the lesson held before stays whole.
TEST_F(LessonInMemoryTest, ALessonLackingAFieldLeavesTheHeldLessonAsItWas) {
    const QString lacking = u"ناقص"_s;
    MakeLesson(Lesson, 3);
    MakeLesson(lacking, 5);
    // With Answer3 gone, the copy of this lesson fails. The one message counted below is its
    // report, and the name and arrays must still be those of the first lesson.
    Exec(u"ALTER TABLE \"Qناقص\" DROP COLUMN Answer3"_s);
    auto &w = open<frmq2>();
    choose(w, Lesson);
    choose(w, lacking);
    EXPECT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(CurrentLessonName, Lesson);
    ASSERT_EQ(QuestionCount, 3);
    ASSERT_EQ(QuestionTexts.Columns(), 3);
    ASSERT_EQ(AnswerTexts.Columns(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList boxes = made(i + 1);
        EXPECT_EQ(QuestionTexts(0, i), boxes[0]) << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(AnswerTexts(k, i), boxes[k + 1]) << i;
        EXPECT_EQ(CorrectOptions(0, i), boxes[5].toInt()) << i;
        EXPECT_EQ(CorrectOptions(1, i), i + 1) << i;
    }
}

TEST_F(LessonInMemoryTest, ALessonOfAnySizeAndEveryRecordIdAreCopiedWithoutWrapping) {
    // 300 records give ids past 255, and the last one must still read 300 at column 299.
    MakeLesson(Lesson, 300);
    MakeLesson(u"کوچک"_s, 2);
    MakeLesson(u"خالي"_s, 0);
    auto &w = open<frmq2>();
    choose(w, Lesson);
    ASSERT_EQ(QuestionCount, 300);
    EXPECT_EQ(CorrectOptions(1, 299), 300);
    EXPECT_EQ(QuestionTexts(0, 299), "Question 300");

    // A smaller lesson must shrink the arrays, not just overwrite the first two columns of the
    // 300.
    choose(w, u"کوچک"_s);
    EXPECT_EQ(QuestionCount, 2);
    EXPECT_EQ(QuestionTexts.Columns(), 2) << "nothing of the earlier lesson remains";
    EXPECT_EQ(CorrectOptions.Columns(), 2);
    EXPECT_EQ(CurrentLessonName, u"کوچک"_s);

    // An empty lesson leaves empty arrays, yet the viewer button stays enabled while neither bar
    // has a button enabled.
    choose(w, u"خالي"_s);
    EXPECT_EQ(QuestionCount, 0);
    EXPECT_EQ(QuestionTexts.Columns(), 0);
    EXPECT_EQ(AnswerTexts.Columns(), 0);
    EXPECT_TRUE(w.ui().cmdq3->isEnabled());
    EXPECT_EQ(enabledButtons(w, w.ui().Toolbar1), "");
    EXPECT_EQ(enabledButtons(w, w.ui().Toolbar3), "");
}

TEST_F(LessonInMemoryTest, EveryButtonOfTheDetailsBarMovesTheEntryWithTheRecord) {
    MakeLesson(Lesson, 4);
    auto &w = details();
    auto &u = w.ui();
    // The steps show what each button does: 1 first, 2 previous, 3 next, 4 last. A next on the
    // last record or a previous on the first stays put, as in the second {3, 4} and the final {2,
    // 1}.
    struct Step {
        int button;
        int record; // the record's position afterwards, and the entry shown
    } steps[] = {{3, 2}, {3, 3}, {3, 4}, {3, 4}, {1, 1}, {2, 1}, {4, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 1}};
    for (const Step &s : steps) {
        // Label11 is clicked before every button, and Text1 is expected visible only after buttons
        // 1 and 4, so previous and next hide the reveal again.
        QTest::mouseClick(u.Label11, Qt::LeftButton);
        click(w, u.Toolbar3, s.button);
        EXPECT_EQ(w.DetailsPosition(), s.record - 1) << "button " << s.button;
        EXPECT_EQ(w.Adodc1->Recordset().AbsolutePosition(), s.record) << "button " << s.button;
        EXPECT_EQ(shown(w), made(s.record)) << "button " << s.button;
        EXPECT_EQ(u.Text1->isVisible(), s.button == 1 || s.button == 4) << "button " << s.button;
        EXPECT_EQ(u.Text1->text(), QStringLiteral("Why %1").arg(s.record)) << "the reveal belongs to the question shown";
    }
}

// The page shows its own lesson: another lesson chosen starts it at that lesson's first question, and
// another window emptying or replacing the question arrays changes nothing on it.
TEST_F(LessonInMemoryTest, ThePageStaysOnItsLessonWhateverTheQuestionArraysHold) {
    MakeLesson(Lesson, 6);
    MakeLesson(u"کوچک"_s, 2);
    Exec(u"UPDATE \"Qکوچک\" SET Question = 'Small ' || ID"_s);
    auto &w = details();
    auto &u = w.ui();
    // Five nexts reach the sixth question, at position 5, before another lesson is chosen.
    for (int i = 0; i < 5; ++i)
        click(w, u.Toolbar3, 3);
    ASSERT_EQ(w.DetailsPosition(), 5);

    choose(w, u"کوچک"_s);
    EXPECT_EQ(w.DetailsPosition(), 0) << "the chosen lesson's first question";
    EXPECT_EQ(u.tq->toPlainText(), "Small 1");
    click(w, u.Toolbar3, 2);
    EXPECT_EQ(w.DetailsPosition(), 0);
    EXPECT_EQ(u.tq->toPlainText(), "Small 1");

    // The next step still finds "Small 2", because the page steps through its own lesson, not the
    // emptied arrays.
    ResetChartGlobals(); // another window's chart reset empties the copy
    click(w, u.Toolbar3, 3);
    EXPECT_EQ(w.DetailsPosition(), 1);
    EXPECT_EQ(u.tq->toPlainText(), "Small 2");
    click(w, u.Toolbar3, 2);
    EXPECT_EQ(u.tq->toPlainText(), "Small 1");

    // An exam's draw leaves a larger count than its arrays hold.
    QuestionCount = 20;
    // The arrays now have three columns while the count says 20. Five nexts stop at position 1,
    // the last question of the two-question lesson, and the record id box reads 2.
    QuestionTexts.ReDim(1, 3);
    AnswerTexts.ReDim(4, 3);
    CorrectOptions.ReDim(2, 3);
    for (int i = 0; i < 5; ++i)
        click(w, u.Toolbar3, 3);
    EXPECT_EQ(w.DetailsPosition(), 1);
    EXPECT_EQ(u.tq->toPlainText(), "Small 2");
    EXPECT_EQ(u.Text2->text(), "2");
}

TEST_F(LessonInMemoryTest, LoadPutsTheDetailsPositionBackAtTheStart) {
    MakeLesson(Lesson, 3);
    auto &w = details();
    click(w, w.ui().Toolbar3, 3);
    ASSERT_EQ(w.DetailsPosition(), 1);
    // Unloading and opening again must start the position at 0, with nothing shown until a lesson
    // is chosen.
    w.Unload();
    auto &again = open<frmq2>();
    EXPECT_EQ(again.DetailsPosition(), 0);
    EXPECT_EQ(again.ui().tq->toPlainText(), "") << "no lesson chosen yet";
    choose(again, Lesson);
    doubleClickRow(again, 1);
    EXPECT_EQ(again.ui().tq->toPlainText(), "Question 2") << "the row double-clicked";
    click(again, again.ui().Toolbar3, 3);
    EXPECT_EQ(again.DetailsPosition(), 2);
    EXPECT_EQ(again.ui().tq->toPlainText(), "Question 3");
}
} // namespace
