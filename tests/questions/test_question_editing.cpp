// The edit bar of both question bank windows: input mode, save with its checks, edit, delete, cancel.
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QWheelEvent>

#include "QuestionBankSupport.h"
#include "StorageFaults.h"
#include "TypingLimit.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
// Sends one wheel notch, 120 in angle-delta units, to the widget's centre. It goes up by default
// and down with -120, and is sent straight to the widget without moving the cursor.
void turnWheel(QWidget *target, int delta = 120) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// These are the message texts exactly as the windows show them, leading and trailing spaces
// included, since the assertions compare whole strings.
const QString WrongPassword = u"رمز شما اشتباه است"_s;
const QString ConfirmDelete = u" آيا مطمئن به حذف اين گزينه از ليست هستيد ؟   "_s;
const QString CompleteAll = u" لطفا همه گزينه ها را تکميل کنيد "_s;
const QString OptionOutOfRange = u" گزينه صحيح بايد عددي بين 1 تا 4 باشد "_s;
const QString Lesson = u"مباني کامپيوتر"_s;
const QString Table = u"\"Qمبانيکامپيوتر\""_s;

// Each test starts from a lesson of ten questions, records 1 to 10, and in these tests a saved
// question gets record id 11.
class EditingTest : public QuestionBankTest {
protected:
    void SetUp() override {
        QuestionBankTest::SetUp();
        MakeLesson(Lesson, 10);
    }

    template <class W> W &details() { return QuestionBankTest::details<W>(Lesson); }

    // Input mode is told by three things together: the explanation box in view, the list tab
    // disabled and the details bar disabled.
    static bool inInputMode(QuestionBankForm &w) {
        return w.ui().tt->isVisible() && !w.ui().SSTab->isTabEnabled(0) && !w.ui().Toolbar3->isEnabled();
    }

    // A command of the edit bar met with a wrong password: one OK box without a title of its own.
    void expectWrongPassword(QuestionBankForm &w, int button, const QString &typed) {
        answerPassword(typed);
        click(w, w.ui().Toolbar2, button);
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, WrongPassword);
        EXPECT_EQ(msgs.Last().style, 0);
        EXPECT_FALSE(msgs.Last().titleGiven);
    }

    // Counts the rows in the lesson's table, in the database rather than in the window's
    // recordset.
    int rows() { return Scalar(u"SELECT COUNT(*) FROM "_s + Table).toInt(); }
};

TEST_F(EditingTest, NewThenSaveAddsTheTypedRowUntrimmedAndMakesTheLastRowCurrent) {
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    // Text is put in the explanation box before New, to show that New leaves it as it is while it
    // empties the other boxes.
    u.tt->setText(u"قبلي"_s);
    // The edit bar's buttons, as the tests use them, are 1 cancel, 2 delete, 3 save, 4 edit and 5
    // new. In input mode only 1 and 3 are enabled.
    click(w, u.Toolbar2, 5);
    EXPECT_TRUE(inInputMode(w));
    EXPECT_EQ(enabledButtons(w, u.Toolbar2), "13");
    EXPECT_FALSE(u.QuestionBox->isReadOnly());
    EXPECT_FALSE(u.AnswerBox1->isReadOnly());
    EXPECT_EQ(u.tq->toPlainText(), "");
    EXPECT_EQ(u.Comboa4->currentText(), "");
    EXPECT_EQ(u.Combot->currentText(), "");
    EXPECT_EQ(u.tt->text(), u"قبلي"_s) << "the explanation keeps what it held";
    EXPECT_EQ(u.Comboa4->count(), 5);
    EXPECT_EQ(u.Comboa4->itemText(0), u"هيچکدام"_s);
    EXPECT_EQ(u.Comboa4->itemText(1), u"گزينه هاي الف و ب"_s);
    EXPECT_EQ(u.Comboa4->itemText(2), u"گزينه هاي الف و ج"_s);
    EXPECT_EQ(u.Comboa4->itemText(3), u"گزينه هاي ب و ج"_s);
    EXPECT_EQ(u.Comboa4->itemText(4), u"همه موارد"_s);

    // Typed with no fields given fills every box with the Typed defaults. The row read below shows
    // these include the option " الف " with its spaces, stored untrimmed.
    type(w, {});
    click(w, u.Toolbar2, 3);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_FALSE(inInputMode(w));
    EXPECT_TRUE(u.QuestionBox->isReadOnly());
    EXPECT_EQ(enabledButtons(w, u.Toolbar2), "5") << "delete and edit wait for the details tab";
    EXPECT_TRUE(w.ListDirty());
    // typeof(TrueAnswer) shows that the correct option is stored as an integer, not as the text
    // typed.
    QSqlQuery row = Db::Exec(TestDb(), u"SELECT Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer, Answer5, "
                                        u"AfterRun, typeof(TrueAnswer) FROM "_s + Table + u" WHERE ID = 11"_s);
    ASSERT_TRUE(row.next());
    const QStringList stored{u"سوال تازه"_s, u" الف "_s, u"ب"_s, u"ج"_s, u"همه موارد"_s, u"3"_s, u"چون"_s, u"0"_s, u"integer"_s};
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(row.value(i).toString(), stored[i]) << i;
    EXPECT_EQ(currentId(w), 11);
    EXPECT_EQ(u.QuestionBox->toPlainText(), u"سوال تازه"_s);

    // The save marks the list as stale, and the list reloads when its tab is shown, counting 11
    // rows.
    u.SSTab->setCurrentIndex(0);
    EXPECT_FALSE(w.ListDirty());
    EXPECT_EQ(u.CountLAB->text(), "11");
}

TEST_F(EditingTest, SaveRefusesEmptyOptionsAndAnythingButAWholeOptionFromOneToFour) {
    // Accepted: 1 to 4, with spaces around them allowed. Refused with the range message: 0, 5, 2.5
    // and 3x. Refused with the complete-all message: an empty or blank option, question or answer
    // box. An empty explanation is allowed.
    struct Case {
        Typed typed;
        QString message;
    } cases[] = {
        {{.option = u"1"_s}, {}},
        {{.option = u"4"_s}, {}},
        {{.option = u" 2 "_s}, {}},
        {{.option = u"0"_s}, OptionOutOfRange},
        {{.option = u"5"_s}, OptionOutOfRange},
        {{.option = u"2.5"_s}, OptionOutOfRange},
        {{.option = u"3x"_s}, OptionOutOfRange},
        {{.option = u""_s}, CompleteAll},
        {{.option = u"  "_s}, CompleteAll},
        {{.question = u"   "_s}, CompleteAll},
        {{.a3 = u""_s}, CompleteAll},
        {{.a4 = u" "_s}, CompleteAll},
        {{.explanation = u""_s}, {}},
    };
    auto &w = details<QuestionForm>();
    // Each accepted case adds a row, so the expected count grows with them.
    int expectedRows = rows();
    for (const Case &c : cases) {
        msgs.Clear();
        click(w, w.ui().Toolbar2, 5);
        type(w, c.typed);
        click(w, w.ui().Toolbar2, 3);
        // The option, question and third answer, joined by '|', name the case in the failure
        // output.
        const std::string what = (c.typed.option + u'|' + c.typed.question + u'|' + c.typed.a3).toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.calls.empty()) << what;
            EXPECT_FALSE(inInputMode(w)) << what;
            EXPECT_EQ(rows(), ++expectedRows) << what;
            continue;
        }
        ASSERT_EQ(msgs.calls.size(), 1u) << what;
        EXPECT_EQ(msgs.Last().text, c.message) << what;
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_EQ(msgs.Last().title, "");
        EXPECT_TRUE(msgs.Last().titleGiven);
        EXPECT_TRUE(inInputMode(w)) << what;
        EXPECT_EQ(rows(), expectedRows) << what;
        EXPECT_EQ(w.ui().Combot->currentText(), c.typed.option) << "typed texts stay";
        EXPECT_EQ(w.ui().tq->toPlainText(), c.typed.question);
        // A refused save stays in input mode, so Cancel leaves it before the next case presses
        // New.
        click(w, w.ui().Toolbar2, 1);
    }
}

TEST_F(EditingTest, EditAsksThePasswordAndItsSaveAddsARowBesideTheUnchangedOne) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    // Record 7 is current when edit is pressed, so SavedPosition can be seen to change from 0 to
    // 7, and only after a right password.
    w.Adodc1->Recordset().SetAbsolutePosition(7);

    expectWrongPassword(w, 4, u"wrong"_s);
    EXPECT_FALSE(inInputMode(w));
    EXPECT_EQ(w.SavedPosition(), 0);

    answerPassword(u"1234"_s);
    click(w, u.Toolbar2, 4);
    // The window opens first, then two password prompts: one for the wrong try and one for the
    // right try.
    EXPECT_EQ(modal.opened, (std::vector<QString>{u"QuestionForm"_s, u"EditPasswordPrompt"_s, u"EditPasswordPrompt"_s}));
    EXPECT_TRUE(inInputMode(w));
    EXPECT_EQ(w.SavedPosition(), 7);
    EXPECT_EQ(u.tq->toPlainText(), "") << "edit does not copy the row into the input";
    type(w, {.question = u"Question 7 corrected"_s});
    click(w, u.Toolbar2, 3);
    // The only message is still the wrong-password one; the save after edit reports nothing.
    EXPECT_EQ(msgs.calls.size(), 1u);
    // From index 6 on come records 7 to 10 as they were, then the corrected text as a fifth, new
    // row.
    EXPECT_EQ(questions(Lesson).mid(6), (QStringList{u"Question 7"_s, u"Question 8"_s, u"Question 9"_s,
                                                      u"Question 10"_s, u"Question 7 corrected"_s}));
    EXPECT_EQ(currentId(w), 11) << "with an edit remembered, the new row stays current";
}

TEST_F(EditingTest, CancelReadsTheRowsAgainAndReturnsToTheEditedPositionOrTheNearestRow) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    w.Adodc1->Recordset().SetAbsolutePosition(7);
    answerPassword(u"1234"_s);
    click(w, u.Toolbar2, 4);
    // The row is changed behind the window while it is in input mode. Cancel reads the rows again
    // and shows the new text at position 7.
    Exec(u"UPDATE "_s + Table + u" SET Question='changed elsewhere' WHERE ID=7"_s);
    click(w, u.Toolbar2, 1);
    EXPECT_FALSE(inInputMode(w));
    EXPECT_EQ(w.Adodc1->Recordset().AbsolutePosition(), 7);
    EXPECT_EQ(u.QuestionBox->toPlainText(), "changed elsewhere");
    EXPECT_FALSE(w.ListDirty());
    EXPECT_EQ(enabledButtons(w, u.Toolbar2), "5");

    // A later New: Cancel goes back to the remembered row, Save stays on the new one.
    click(w, u.Toolbar2, 5);
    // Moving to the first row during input has no effect: Cancel goes back to the remembered
    // position 7.
    w.Adodc1->Recordset().MoveFirst();
    click(w, u.Toolbar2, 1);
    EXPECT_EQ(w.Adodc1->Recordset().AbsolutePosition(), 7);

    click(w, u.Toolbar2, 5);
    // Only 4 rows remain, fewer than the remembered 7, so Cancel lands on the last one, at
    // position 4.
    Exec(u"DELETE FROM "_s + Table + u" WHERE ID > 4"_s);
    click(w, u.Toolbar2, 1);
    EXPECT_EQ(w.Adodc1->Recordset().AbsolutePosition(), 4) << "fewer rows: the last one";
    click(w, u.Toolbar2, 5);
    // With every row gone, Cancel finds none, and the page shows empty boxes.
    Exec(u"DELETE FROM "_s + Table);
    click(w, u.Toolbar2, 1);
    EXPECT_EQ(w.Adodc1->Recordset().RecordCount(), 0);
    EXPECT_EQ(u.QuestionBox->toPlainText(), "") << "an empty lesson shows an empty page";
}

TEST_F(EditingTest, DeleteAsksThePasswordAndConfirmationThenReloadsTheListOneShorter) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    w.Adodc1->Recordset().SetAbsolutePosition(3);

    expectWrongPassword(w, 2, u"12345"_s);

    // The prompt is closed without an answer: nothing is deleted and no further message appears.
    answerPassword(QString(), false);
    click(w, u.Toolbar2, 2);
    EXPECT_EQ(msgs.calls.size(), 1u) << "a closed prompt is not a wrong password";

    answerPassword(u"1234"_s);
    // A right password, but No to the confirmation. The confirmation is asked with style 36, all
    // 10 rows stay, and the details tab stays current.
    msgs.Answer(Msg::vbNo);
    click(w, u.Toolbar2, 2);
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.Last().text, ConfirmDelete);
    EXPECT_EQ(msgs.Last().style, 36);
    EXPECT_EQ(msgs.Last().title, "");
    EXPECT_TRUE(msgs.Last().titleGiven);
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(u.SSTab->currentIndex(), 1);
    EXPECT_FALSE(w.ListDirty());

    // The next try deletes record 3 and switches to the list tab, which reloads at once with 9
    // rows.
    answerPassword(u"1234"_s);
    click(w, u.Toolbar2, 2);
    EXPECT_EQ(rows(), 9);
    EXPECT_FALSE(Scalar(u"SELECT COUNT(*) FROM "_s + Table + u" WHERE ID = 3"_s).toBool());
    EXPECT_EQ(u.SSTab->currentIndex(), 0);
    EXPECT_FALSE(w.ListDirty()) << "the list tab reloaded at once";
    EXPECT_EQ(u.CountLAB->text(), "9");
}

TEST_F(EditingTest, TheEditPasswordIgnoresLetterCaseOnly) {
    // Only letter case is folded. A leading or trailing space, a single space against an empty
    // password, or a letter that only looks the same gives a mismatch; Persian text matches when
    // it is identical.
    struct Case {
        QString stored, typed;
        EditPasswordAnswer answer;
    } cases[] = {
        {u"Abc1"_s, u"aBC1"_s, EditPasswordAnswer::Match},
        {u"Abc1"_s, u"Abc1 "_s, EditPasswordAnswer::Mismatch},
        {u" Abc1"_s, u"Abc1"_s, EditPasswordAnswer::Mismatch},
        {u""_s, u""_s, EditPasswordAnswer::Match},
        {u""_s, u" "_s, EditPasswordAnswer::Mismatch},
        {u"رمز"_s, u"رمز"_s, EditPasswordAnswer::Match},
        {u"رمز"_s, u"رمز "_s, EditPasswordAnswer::Mismatch},
        {u"كتاب"_s, u"کتاب"_s, EditPasswordAnswer::Mismatch},
    };
    for (const Case &c : cases) {
        answerPassword(c.typed);
        EXPECT_EQ(AskEditPassword(c.stored), c.answer) << c.stored.toStdString() << '|' << c.typed.toStdString();
    }
    // answerPassword with false closes the prompt by its close box. That counts as Cancelled, like
    // the Cancel button below.
    answerPassword(u"x"_s, false);
    EXPECT_EQ(AskEditPassword(QString()), EditPasswordAnswer::Cancelled) << "the close box";
    modal.On(u"EditPasswordPrompt"_s, [](QDialog &) {
        QTest::mouseClick(Forms::Get<EditPasswordPrompt>().ui().cmdcancel, Qt::LeftButton);
    });
    EXPECT_EQ(AskEditPassword(QString()), EditPasswordAnswer::Cancelled) << "Cancel";
    // Each time it is asked, the prompt opens an empty masked box; "ab" confirmed with Enter
    // matches the stored "AB".
    modal.On(u"EditPasswordPrompt"_s, [](QDialog &) {
        auto &prompt = Forms::Get<EditPasswordPrompt>();
        EXPECT_EQ(prompt.ui().txtpassword->text(), "") << "asked afresh";
        EXPECT_EQ(prompt.ui().txtpassword->echoMode(), QLineEdit::Password);
        QTest::keyClicks(prompt.ui().txtpassword, u"ab"_s);
        QTest::keyClick(prompt.ui().txtpassword, Qt::Key_Return);
    });
    EXPECT_EQ(AskEditPassword(u"AB"_s), EditPasswordAnswer::Match) << "Enter confirms";
}

TEST_F(EditingTest, TheStoredPasswordComesFromTheSettingsRowAndTheTypedOneIsKeptInTxtpass) {
    UnlockedFlag = 1;
    // The setting row holds an empty password, so an empty typed one passes and "1234" is then
    // wrong.
    Exec(u"UPDATE setting SET passedit=''"_s);
    auto &w = details<QuestionForm>();
    answerPassword(u""_s);
    click(w, w.ui().Toolbar2, 4);
    EXPECT_TRUE(inInputMode(w)) << "an empty stored password matches an empty typed one";
    click(w, w.ui().Toolbar2, 1);
    EXPECT_FALSE(enabled(w, w.ui().Toolbar2, 4)) << "edit waits for the details tab";
    // After Cancel, edit is enabled again only once the details tab is shown anew, hence the tab
    // round trip.
    w.ui().SSTab->setCurrentIndex(0);
    w.ui().SSTab->setCurrentIndex(1);
    answerPassword(u"1234"_s);
    click(w, w.ui().Toolbar2, 4);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, WrongPassword);
    // The typed password is left in the hidden txtpass box.
    EXPECT_EQ(w.ui().txtpass->text(), "1234");
    EXPECT_FALSE(w.ui().txtpass->isVisible());
}

TEST_F(EditingTest, TheBrowseWindowsInputStartsFromTheQuestionOnDisplayAndShowsItAgainAfterwards) {
    auto &w = details<frmq2>();
    auto &u = w.ui();
    // Next moves to question 2, whose correct option is (2 - 1) % 4 + 1 = 2.
    click(w, u.Toolbar3, 3);
    EXPECT_EQ(u.tq->toPlainText(), "Question 2");
    // In the browse window, New keeps the displayed question in the input boxes and hides the
    // record's box.
    click(w, u.Toolbar2, 5);
    EXPECT_TRUE(inInputMode(w));
    EXPECT_EQ(u.tq->toPlainText(), "Question 2") << "nothing is emptied";
    EXPECT_EQ(u.Combot->currentText(), "2");
    EXPECT_FALSE(u.QuestionBox->isVisible());
    EXPECT_FALSE(u.QuestionBox->isReadOnly());
    u.tq->setPlainText(u"Question 2 again"_s);
    // Only the question and the fourth option change, so the saved row keeps A2-1 as its first
    // answer, taken from the display.
    u.Comboa4->setEditText(u"هيچکدام"_s);
    click(w, u.Toolbar2, 3);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(questions(Lesson).last(), u"Question 2 again"_s);
    EXPECT_EQ(Scalar(u"SELECT Answer1 FROM "_s + Table + u" WHERE ID=11"_s).toString(), "A2-1");
    // After the save, the display boxes are shown again and the input's fourth option and
    // explanation are hidden.
    for (QWidget *box : QVector<QWidget *>{u.tq, u.ta1, u.ta2, u.ta3})
        EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
    EXPECT_FALSE(u.Comboa4->isVisible());
    EXPECT_FALSE(u.tt->isVisible());
    EXPECT_TRUE(u.QuestionBox->isReadOnly());
}

TEST_F(EditingTest, AFailedSaveOrDeleteIsToldAndKeepsEverythingAsItWas) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    click(w, u.Toolbar2, 5);
    type(w, {});
    // With the table renamed away, the save fails with one message of style 16, and input mode and
    // the typed question stay.
    Exec(u"ALTER TABLE "_s + Table + u" RENAME TO away"_s);
    click(w, u.Toolbar2, 3);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().style, 16);
    EXPECT_TRUE(inInputMode(w));
    EXPECT_EQ(u.tq->toPlainText(), u"سوال تازه"_s);
    // Once the table is back, saving the same input again stores one row and adds no message.
    Exec(u"ALTER TABLE away RENAME TO "_s + Table);
    click(w, u.Toolbar2, 3);
    EXPECT_EQ(msgs.calls.size(), 1u);
    EXPECT_FALSE(inInputMode(w));
    EXPECT_EQ(rows(), 11) << "the second press stored it once";

    u.SSTab->setCurrentIndex(0);
    u.SSTab->setCurrentIndex(1);
    // A trigger aborts every delete on the table. The three messages are the failed save, the
    // delete's confirmation and the failed delete, and the details tab stays current.
    Exec(u"CREATE TRIGGER keep BEFORE DELETE ON "_s + Table + u" BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);
    answerPassword(u"1234"_s);
    click(w, u.Toolbar2, 2);
    EXPECT_EQ(msgs.calls.size(), 3u);
    EXPECT_EQ(msgs.Last().style, 16);
    EXPECT_EQ(rows(), 11);
    EXPECT_EQ(u.SSTab->currentIndex(), 1);
}

// The file took the question and only reading it back failed: the save is done, and nothing is
// left to store it a second time.
TEST_F(EditingTest, ASaveWhoseReadBackFailsIsDoneAndStoresTheQuestionOnce) {
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    click(w, u.Toolbar2, 5);
    type(w, {});
    // The insert is taken but reading it back is refused. There is no message, input mode ends,
    // save is disabled and the typed question stays shown.
    StorageFaults::FailingReadBack fault(Db::Database(ConnectionString), SharedDatabase::QuestionTableName(Lesson));
    click(w, u.Toolbar2, 3);
    EXPECT_TRUE(fault.Refused());
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_FALSE(inInputMode(w));
    EXPECT_FALSE(enabled(w, u.Toolbar2, 3));
    EXPECT_EQ(u.QuestionBox->toPlainText(), u"سوال تازه"_s);
    // Pressing the disabled save does nothing, so the table holds 11 rows and the list counts 11.
    click(w, u.Toolbar2, 3);
    EXPECT_EQ(rows(), 11);
    u.SSTab->setCurrentIndex(0);
    EXPECT_EQ(u.CountLAB->text(), "11");
    EXPECT_TRUE(msgs.calls.empty());
}

TEST_F(EditingTest, InputBoxesTakeNoMoreThanTheirFieldsHold) {
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    click(w, u.Toolbar2, 5);
    // Typing past each limit (90 into an 85-character box, 60 into 50, 260 into 255) stops at the
    // limit.
    QTest::keyClicks(u.ta1, QString(90, u'a'));
    QTest::keyClicks(u.tt, QString(60, u'b'));
    u.tq->setFocus();
    QTest::keyClicks(u.tq, QString(260, u'c'));
    EXPECT_EQ(u.ta1->text().size(), 85);
    EXPECT_EQ(u.tt->text().size(), 50);
    EXPECT_EQ(u.tq->toPlainText().size(), 255);
    click(w, u.Toolbar2, 1);
}

// The limits count characters: a pasted text of characters outside the first plane (two UTF-16
// units each) is cut between characters, and the stored row is valid UTF-8 for any SQLite client.
TEST_F(EditingTest, PastedTextsAreCutBetweenCharactersAndStoredAsValidUtf8) {
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    const QString emoji = u"\U0001F600"_s;
    // pasted(85) is "a" and 85 emoji: 86 characters in 171 UTF-16 units. kept(85) is "a" and 84
    // emoji, exactly 85 characters, so the cut falls between emoji and never inside one.
    const auto pasted = [&](int limit) { return u"a"_s + emoji.repeated(limit); }; // one character too many
    const auto kept = [&](int limit) { return u"a"_s + emoji.repeated(limit - 1); };
    click(w, u.Toolbar2, 5);
    type(w, {});
    const std::pair<QWidget *, int> boxes[] = {{u.tq, 255}, {u.ta1, 85}, {u.ta2, 85}, {u.ta3, 85}, {u.tt, 50}};
    // Line edits are cleared through QLineEdit; the only other box, the question's, is cleared
    // through tq.
    for (const auto &[box, limit] : boxes) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->clear();
        else
            u.tq->clear();
        Paste(box, pasted(limit));
    }
    EXPECT_EQ(u.tq->toPlainText(), kept(255));
    EXPECT_EQ(u.ta1->text(), kept(85));
    EXPECT_EQ(u.tt->text(), kept(50));
    // Typed into the middle, the excess is cut from what was typed.
    u.ta2->setText(u"xy"_s);
    // ta2 holds 2 characters, leaving room for 83 more, so of the 84 emoji pasted after x one is
    // dropped, and y stays at the end.
    u.ta2->setCursorPosition(1);
    Paste(u.ta2, emoji.repeated(84));
    EXPECT_EQ(u.ta2->text(), u"x"_s + emoji.repeated(83) + u"y"_s);
    click(w, u.Toolbar2, 3);
    EXPECT_TRUE(msgs.calls.empty());

    // The values are cast to BLOB so that the raw stored bytes are checked as UTF-8; Answer5 holds
    // the explanation.
    QSqlQuery row = Db::Exec(TestDb(), u"SELECT CAST(Question AS BLOB), CAST(Answer1 AS BLOB), CAST(Answer2 AS BLOB), "
                                        u"CAST(Answer3 AS BLOB), CAST(Answer5 AS BLOB) FROM "_s + Table + u" WHERE ID = 11"_s);
    ASSERT_TRUE(row.next());
    const QString stored[] = {kept(255), kept(85), u"x"_s + emoji.repeated(83) + u"y"_s, kept(85), kept(50)};
    for (int i = 0; i < 5; ++i) {
        const QByteArray bytes = row.value(i).toByteArray();
        EXPECT_TRUE(IsValidUtf8(bytes)) << i;
        EXPECT_EQ(QString::fromUtf8(bytes), stored[i]) << i;
    }
}

// Save stores the question as typed: a no-break space stays one, and each line break is "\n".
TEST_F(EditingTest, SaveStoresTheQuestionAsTyped) {
    // Runs for each window: a new question, the question box refilled by TypeEveryKindOfCharacter,
    // and the newest row's Question compared with what was typed.
    const auto saveTyped = [this](auto &w) {
        auto &u = w.ui();
        click(w, u.Toolbar2, 5);
        type(w, {});
        u.tq->clear();
        const QString question = TypeEveryKindOfCharacter(u.tq);
        click(w, u.Toolbar2, 3);
        EXPECT_TRUE(msgs.calls.empty());
        EXPECT_EQ(Scalar(u"SELECT Question FROM "_s + Table + u" ORDER BY ID DESC LIMIT 1"_s).toString(), question);
        // Unloaded so that the next details call opens the window again.
        w.Unload();
    };
    saveTyped(details<QuestionForm>());
    saveTyped(details<frmq2>());
}
} // namespace

namespace {
// The question box takes at most 255 characters of typing, an option box 85 and the explanation 50;
// what is already in a box stays as it is.
TEST_F(EditingTest, TheInputBoxesLimitTypingAndKeepWhatIsInThem) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    click(w, u.Toolbar2, 5); // a new question: the input boxes open
    ASSERT_TRUE(u.tq->isVisible());
    ExpectTypingLimit(u.tq, 255);
    ExpectTypingLimit(u.ta1, 85);
    ExpectTypingLimit(u.tt, 50);
    click(w, u.Toolbar2, 1);
}

// The focus after each command of the edit bar. In input mode the question's input box lies over the
// record's, so what the user types next must go there; the boxes under the input take no focus.
TEST_F(EditingTest, TypingAfterACommandGoesIntoTheBoxInViewAndTabSkipsTheCoveredBoxes) {
    UnlockedFlag = 1;
    auto &w = details<QuestionForm>();
    auto &u = w.ui();
    enum Before { Browsing, Input };
    // Each case names the mode it needs beforehand, scripts any prompt answers or typed text,
    // presses one button and names the widget that must then hold the focus.
    struct Case {
        const char *what;
        Before before;
        std::function<void()> script; // scripted answers, typed texts
        int button;
        QWidget *focus; // nullptr: the focus stays where it was
    } cases[] = {
        {"new", Browsing, [] {}, 5, u.tq},
        {"refused save", Input, [] {}, 3, nullptr},
        {"save", Input, [&] { type(w, {}); }, 3, u.QuestionBox},
        {"edit, wrong password", Browsing, [&] { answerPassword(u"0000"_s); }, 4, u.QuestionBox},
        {"edit", Browsing, [&] { answerPassword(u"1234"_s); }, 4, u.tq},
        {"cancel", Input, [] {}, 1, u.QuestionBox},
        {"delete, wrong password", Browsing, [&] { answerPassword(u"0000"_s); }, 2, u.QuestionBox},
        {"delete answered no", Browsing, [&] { answerPassword(u"1234"_s); msgs.Answer(Msg::vbNo); }, 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is toggled with Cancel or New only when the window is not already in the mode
        // the case needs.
        const bool input = inInputMode(w);
        if (input != (c.before == Input))
            click(w, u.Toolbar2, input ? 1 : 5);
        // The tab round trip enables edit and delete again after an earlier command; an input case
        // then presses New for a fresh input of its own.
        u.SSTab->setCurrentIndex(0);
        u.SSTab->setCurrentIndex(1);
        if (c.before == Input)
            click(w, u.Toolbar2, 5);
        // A known focus is set first, the second option box in input mode or the details bar while
        // browsing, so that a focus left unchanged can be checked.
        QWidget *before = c.before == Input ? static_cast<QWidget *>(u.ta2) : u.Toolbar3;
        before->setFocus();
        c.script();
        click(w, u.Toolbar2, c.button);
        // The window is active again once the prompt has closed.
        ASSERT_TRUE(Activate(w.Widget()));
        EXPECT_EQ(QApplication::focusWidget(), c.focus ? c.focus : before)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // Where the question's input box gets the focus, typing lands in it, Tab moves on to the
        // first option box, and twelve more Tabs never reach a box covered by the input.
        if (c.focus == u.tq) {
            QTest::keyClicks(QApplication::focusWidget(), u"typed"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(u.tq->toPlainText(), u"typed"_s) << "Tab moves on, it is not typed";
            EXPECT_EQ(QApplication::focusWidget(), u.ta1);
            const QWidget *covered[] = {u.QuestionBox, u.AnswerBox1, u.AnswerBox2, u.AnswerBox3, u.AnswerBox4,
                                        u.TrueAnswerBox, u.Text1};
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (const QWidget *box : covered)
                    EXPECT_NE(QApplication::focusWidget(), box) << box->objectName().toStdString();
            }
        }
        msgs.Clear();
    }
}
} // namespace

namespace {
// The question typed goes into the lesson the page shows: no other lesson can be chosen meanwhile.
TEST_F(EditingTest, TheLessonCannotBeChangedUnderTheInput) {
    MakeLesson(u"رياضي"_s, 2);
    // Both windows are run in turn on the same lesson, with a second lesson of two questions there
    // to be chosen.
    for (QuestionBankForm *w : {static_cast<QuestionBankForm *>(&details<QuestionForm>()),
                                static_cast<QuestionBankForm *>(&details<frmq2>())}) {
        SCOPED_TRACE(w->Name().toStdString());
        auto &u = w->ui();
        const auto before = questions(Lesson).size();
        // Each input is ended once by Cancel (1) and once by Save (3). Only the save adds a row,
        // so the lesson grows by one.
        for (int end : {1, 3}) {
            click(*w, u.Toolbar2, 5);
            // A click, Escape, the Down key and a wheel turn are each tried on the lesson combo
            // during input, and it must still show the lesson.
            QTest::mouseClick(u.DarsCombo, Qt::LeftButton);
            // If the click opened the combo's list, Escape goes to that list; otherwise it goes to
            // the combo itself.
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : u.DarsCombo, Qt::Key_Escape);
            QTest::keyClick(u.DarsCombo, Qt::Key_Down);
            turnWheel(u.DarsCombo);
            EXPECT_EQ(u.DarsCombo->currentText(), Lesson);
            type(*w, {});
            click(*w, u.Toolbar2, end);
            // Once the input ends, the combo is enabled again.
            EXPECT_TRUE(u.DarsCombo->isEnabled()) << end;
        }
        EXPECT_EQ(questions(Lesson).size(), before + 1);
        EXPECT_EQ(questions(u"رياضي"_s).size(), 2);
        w->Unload();
    }
}
} // namespace

namespace {
// The combos that only show a record: a wheel turn, a click or a key leaves their text as it is.
TEST_F(EditingTest, LockedCombosTakeNoWheelClickOrKey) {
    auto &bank = details<QuestionForm>();
    auto &browse = details<frmq2>();
    const std::pair<const char *, QComboBox *> combos[] = {{"bank TrueAnswerBox", bank.ui().TrueAnswerBox},
                                                           {"browse Combo1", browse.ui().Combo1}};
    for (const auto &[name, combo] : combos) {
        SCOPED_TRACE(name);
        // The bank window's TrueAnswerBox may be hidden on its page, so it is shown for the test;
        // the browse window's Combo1 must already be in view.
        ASSERT_TRUE(combo->isVisible() || combo == bank.ui().TrueAnswerBox);
        combo->show();
        ASSERT_TRUE(combo->isEnabled());
        const QString shown = combo->currentText();
        const int index = combo->currentIndex();
        // A wheel turn both ways, a click that must open no list and four keys are tried, after
        // which the text and index must be as before.
        turnWheel(combo);
        turnWheel(combo, -120);
        QTest::mouseClick(combo, Qt::LeftButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no list opens";
        // A list that did open is closed, so that it does not catch the keys that follow.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_4})
            QTest::keyClick(combo, key);
        EXPECT_EQ(combo->currentText(), shown);
        EXPECT_EQ(combo->currentIndex(), index);
    }
    browse.Unload();
}

TEST_F(EditingTest, TabInTheBrowseWindowsInputSkipsTheOptionShownUnderIt) {
    auto &w = details<frmq2>();
    auto &u = w.ui();
    click(w, u.Toolbar2, 5);
    ASSERT_TRUE(Activate(w.Widget()));
    // Six Tabs from the question's input box must reach the input's fourth option and never
    // Combo1, the record's option shown under it.
    u.tq->setFocus();
    QStringList walk;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << QApplication::focusWidget()->objectName();
    }
    EXPECT_FALSE(walk.contains(u"Combo1"_s)) << walk.join(u' ').toStdString();
    EXPECT_TRUE(walk.contains(u"Comboa4"_s)) << walk.join(u' ').toStdString();
    click(w, u.Toolbar2, 1);
}
} // namespace
