// The exam window: the question set it draws or keeps, what it shows, its option boxes and leaving.
#include <QTest>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "ExamTestSupport.h"
#include "ExpectedTexts.h"
#include "exams/QuestionDraw.h"
#include "exams/RunExamForm.h"
#include "shell/Module1.h"

using namespace Module1;

namespace {
// The questions in the arrays and on screen are the marked rows, in table order.
void ExpectShown(RunExamForm &form, const QList<qint64> &ids) {
    // Column i of each array belongs to the i-th id. It holds that id's question text, its fourth
    // answer, and the correct option in row 0 of CorrectOptions; for example, id 6 gives (6-1)%4+1
    // = 2. Row 1 is still 0 because nothing is recorded before Next. The screen shows the first
    // id's question and second answer, and both NumBox and QuestionIndex count from 1.
    ASSERT_EQ(QuestionTexts.Columns(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(QuestionTexts(0, i), QStringLiteral("Question %1").arg(ids[i]));
        EXPECT_EQ(AnswerTexts(3, i), QStringLiteral("A%1-4").arg(ids[i]));
        EXPECT_EQ(CorrectOptions(0, i), (ids[i] - 1) % 4 + 1);
        EXPECT_EQ(CorrectOptions(1, i), 0);
    }
    EXPECT_EQ(form.ui().QBox->text(), QStringLiteral("Question %1").arg(ids[0]));
    EXPECT_EQ(form.ui().AnsBox2->text(), QStringLiteral("A%1-2").arg(ids[0]));
    EXPECT_EQ(form.ui().NumBox->text(), QStringLiteral("1"));
    EXPECT_EQ(form.QuestionIndex, 1);
}
} // namespace

class RunExamTest : public ExamFixture {};

// Each case drops the lesson table and empties droos first, so no marks or set-up carry over from
// the previous case. The cases are a draw from a larger lesson that already has 5 other marks, a
// draw that must take all 20 rows, and a one-row lesson. In each case the marked ids must number
// exactly n, with no duplicate.
TEST_F(RunExamTest, NewDrawMarksExactlyTheExamsQuestionsAndShowsThemInTableOrder) {
    struct Case {
        int rows, n, marked;
    };
    for (const Case &k : {Case{25, 20, 5}, Case{20, 20, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(k.rows);
        Exec(QStringLiteral("DROP TABLE IF EXISTS ") + Table());
        Exec(QStringLiteral("DELETE FROM droos"));
        MakeLesson(lesson, k.rows, k.marked);
        // The last argument 2 makes StartExam draw a new set; the tests that pass 1 keep the set
        // already marked and show it as it stands.
        SetUpExam(k.n, 40, 2);
        RunExamForm &form = StartExam();
        ASSERT_TRUE(form.IsLoaded());
        const QList<qint64> marked = MarkedIds();
        EXPECT_EQ(marked.size(), k.n);
        EXPECT_EQ(std::set<qint64>(marked.begin(), marked.end()).size(), size_t(k.n));
        ExpectShown(form, marked);
        EXPECT_TRUE(msgs.calls.empty());
        form.ExamFinished = true;
        form.Unload();
    }
}

// Apart from the names and the date, the window's controls are sized from the set-up's 20
// questions and 40 per question. The exam starts with its buttons and boxes enabled and nothing
// counted.
TEST_F(RunExamTest, ExamShowsTheSetUpsValuesAndStartsItsControls) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();
    EXPECT_EQ(form.Widget()->windowTitle(), QStringLiteral("  <  گرفتن آزمون  >"));
    EXPECT_EQ(ui.K_Lable->text(), QStringLiteral("Sara  Rahimi"));
    EXPECT_EQ(ui.K_Dars->text(), lesson);
    EXPECT_EQ(ui.Full_Time->text(), QStringLiteral("13.33"));
    EXPECT_EQ(ui.Label7->text(), QStringLiteral("40"));
    EXPECT_EQ(ui.Label4->text(), QStringLiteral("20"));
    EXPECT_EQ(ui.Date_Lable->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // PBar1 covers the whole exam, 20 questions × 40 = 800, while PBar2 covers the 40 of a single
    // question.
    EXPECT_EQ(ui.PBar1->maximum(), 800);
    EXPECT_EQ(ui.PBar2->maximum(), 40);
    EXPECT_EQ(ui.PTime->text(), QStringLiteral("0"));
    EXPECT_TRUE(ui.Cmd_NextQ->isEnabled());
    EXPECT_TRUE(ui.Cmd_Cancel->isEnabled());
    EXPECT_TRUE(ui.Check4->isEnabled());
    // Timer1 is already running at one tick per 1000 ms when the window opens, and PTime starts
    // from 0.
    EXPECT_EQ(form.Timer1()->interval(), 1000);
    EXPECT_TRUE(form.Timer1()->isActive());
    EXPECT_EQ(CorrectCount + WrongCount + BlankCount, 0);
    form.ExamFinished = true;
    form.Unload();
}

// With the keep argument 1, the six rows marked beforehand must stay marked exactly and be shown
// in id order. For example, id 21 shows correct option (21-1)%4+1 = 1.
TEST_F(RunExamTest, KeptSetChangesNoMarkAndShowsTheMarkedRowsInTableOrder) {
    MakeLesson(lesson, 25);
    const QList<qint64> chosen = {2, 3, 5, 8, 13, 21};
    MarkIds(chosen);
    SetUpExam(6, 40, 1);
    RunExamForm &form = StartExam();
    EXPECT_EQ(MarkedIds(), chosen);
    ExpectShown(form, chosen);
    form.ExamFinished = true;
    form.Unload();
}

// The first exam is left through Cmd_Cancel_Click, which keeps its drawn marks in the table, so
// the second draw has 20 old marks to clear.
TEST_F(RunExamTest, SecondDrawClearsTheFirstDrawsMarks) {
    MakeLesson(lesson, 100);
    SetUpExam(20, 40, 2);
    StartExam().Cmd_Cancel_Click();
    const QList<qint64> first = MarkedIds();
    ASSERT_EQ(first.size(), 20);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    const QList<qint64> second = MarkedIds();
    EXPECT_EQ(second.size(), 20);
    EXPECT_NE(first, second); // 20 of 100 twice alike: about one chance in 5e20
    ExpectShown(form, second);
    form.ExamFinished = true;
    form.Unload();
}

// The generator is seeded with 7, so the run repeats exactly. Each draw takes 3 of the ids
// 100..109 and must not repeat one. Over 30000 draws each id is expected 30000 × 3 / 10 = 9000
// times, with a standard deviation of sqrt(30000 × 0.3 × 0.7) ≈ 79.
TEST(QuestionDrawPick, EveryRowIsEquallyLikelyAndNoneTwice) {
    std::mt19937 random(7);
    std::vector<qint64> ids(10);
    std::iota(ids.begin(), ids.end(), 100);
    std::map<qint64, int> seen;
    const int draws = 30000;
    for (int d = 0; d < draws; ++d) {
        const auto picked = QuestionDraw::Pick(ids, 3, random);
        ASSERT_EQ(std::set<qint64>(picked.begin(), picked.end()).size(), 3u);
        for (qint64 id : picked)
            ++seen[id];
    }
    // Every one of the ten ids must have come up at least once.
    ASSERT_EQ(seen.size(), ids.size());
    for (const auto &[id, count] : seen)
        EXPECT_NEAR(count, draws * 3 / 10, 400) << id; // about 5 standard deviations
}

// The draw fails part-way through marking, yet the old marks 1, 4, 9, 16 and 25 must come back
// intact. Clearing the old marks and setting the new ones therefore have to be undone together,
// and the window must not load.
TEST_F(RunExamTest, FailedDrawLeavesTheOldMarksAndGivesNoExam) {
    MakeLesson(lesson, 25);
    const QList<qint64> old = {1, 4, 9, 16, 25};
    MarkIds(old);
    // The n-th mark of the draw fails, after the old marks were cleared and n-1 new ones set.
    Exec(QStringLiteral("CREATE TRIGGER failing BEFORE UPDATE OF AfterRun ON ") + Table() +
         QStringLiteral(" WHEN NEW.AfterRun<>0 AND (SELECT count(*) FROM ") + Table() +
         QStringLiteral(" WHERE AfterRun<>0) >= 19 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    EXPECT_FALSE(form.IsLoaded());
    // Matching the old list means that both the cleared old marks and the 19 new marks set before
    // the trigger fired were rolled back.
    EXPECT_EQ(MarkedIds(), old);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::DatabaseFailed);
    EXPECT_EQ(msgs.Last().style, 48);
    // The message is shown with a title argument that is given but empty.
    EXPECT_TRUE(msgs.Last().titleGiven);
    EXPECT_TRUE(msgs.Last().title.isEmpty());
}

// TrueAnswer 5 lies outside options 1 to 4. With n equal to the lesson's 10 rows the draw cannot
// avoid row 7, and the message names that row's id.
TEST_F(RunExamTest, ADrawThatMeetsARowThatCannotBeAskedLeavesTheMarksAsTheyWere) {
    MakeLesson(lesson, 10);
    const QList<qint64> old = {2, 5, 8};
    MarkIds(old);
    Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET TrueAnswer=5 WHERE ID=7"));
    SetUpExam(10, 40, 2); // every row is drawn, row 7 too
    RunExamForm &form = StartExam();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(MarkedIds(), old);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, QStringLiteral(" گزينه صحيح سوال شماره 7 اين درس نامعتبر است و امکان برگزاري آزمون وجود ندارد "));
    EXPECT_EQ(msgs.Last().style, 48);
}

// FileLock holds the database file from outside and runs its writes before letting go. StartExam
// must wait for it and then draw from the table as those writes left it, as the expected ids show.
TEST_F(RunExamTest, ADrawWaitsForAnotherWorkstationAndDrawsFromWhatItLeft) {
    struct Case {
        const char *what;
        int rows, n;
        QStringList writes;
        QList<qint64> expected; // empty: any n rows
    };
    const QString table = Table();
    // In the replaced case the five new rows take ids 6..10, and their texts and TrueAnswer are
    // built from the old id plus 5, so ExpectShown's formulas hold for them: old id 1 becomes id 6
    // with (1+4)%4+1 = 2 = (6-1)%4+1. The last case leaves rows 1..10 marked with -1, and the draw
    // must still end with exactly 5 marks.
    const QList<Case> cases = {
        {"rows deleted", 20, 5, {"DELETE FROM " + table + " WHERE ID<=15"}, {16, 17, 18, 19, 20}},
        {"rows replaced", 5, 5,
         {"INSERT INTO " + table + " (Question, Answer1, Answer2, Answer3, Answer4, TrueAnswer) "
          "SELECT 'Question ' || (ID + 5), 'A' || (ID + 5) || '-1', 'A' || (ID + 5) || '-2', 'A' || (ID + 5) || '-3', "
          "'A' || (ID + 5) || '-4', (ID + 4) % 4 + 1 FROM " + table,
          "DELETE FROM " + table + " WHERE ID<=5"},
         {6, 7, 8, 9, 10}},
        {"another draw's marks", 20, 5, {"UPDATE " + table + " SET AfterRun=-1 WHERE ID<=10"}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        msgs.Clear();
        Exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        Exec(QStringLiteral("DELETE FROM droos"));
        MakeLesson(lesson, k.rows);
        SetUpExam(k.n, 40, 2);
        FileLock other(DatabasePath(), 200, k.writes);
        RunExamForm &form = StartExam();
        // The lock must already be gone when StartExam returns, which shows the draw waited for it
        // rather than running alongside it.
        EXPECT_FALSE(other.Held());
        ASSERT_TRUE(form.IsLoaded());
        EXPECT_TRUE(msgs.calls.empty());
        const QList<qint64> marked = MarkedIds();
        EXPECT_EQ(marked.size(), k.n);
        if (!k.expected.isEmpty()) {
            EXPECT_EQ(marked, k.expected);
        }
        ExpectShown(form, marked);
        form.ExamFinished = true;
        form.Unload();
    }
}

// The user gives up waiting for another workstation's write lock: no exam, told as busy, and the
// marks stay as they were.
TEST_F(RunExamTest, ADrawWhoseWaitIsGivenUpIsToldAsBusyAndChangesNoMark) {
    // Busy patience is cut to 50 while the lock is held for 5000, so the wait runs out and the
    // user is asked whether to keep waiting. The queued No ends the wait, a busy message follows,
    // and no exam opens.
    MakeLesson(lesson, 25);
    const QList<qint64> old = {3, 6, 9};
    MarkIds(old);
    SetUpExam(3, 40, 2);
    Db::SetBusyPatience(50);
    FileLock other(DatabasePath(), 5000, {"UPDATE setting SET passedit=passedit"});
    msgs.Answer(Msg::vbNo);
    RunExamForm &form = StartExam();
    EXPECT_FALSE(form.IsLoaded());
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[0].text, BusyTexts::KeepWaiting);
    EXPECT_EQ(msgs.calls[1].text, BusyTexts::Busy);
    EXPECT_EQ(msgs.calls[1].style, 48);
    // The outside lock is released before MarkedIds reads the table to compare the marks.
    other.Release();
    EXPECT_EQ(MarkedIds(), old);
}

// Zero, five, a fraction, a null and text in row 7 are each refused with the same message naming
// row 7. The kept set 3, 7, 9 contains that row every time.
TEST_F(RunExamTest, QuestionsThatCannotBeAskedGiveNoExam) {
    struct Case {
        const char *what;
        QVariant trueAnswer;
        QString message;
    };
    const QList<Case> cases = {
        {"zero", 0, Expected::BadCorrectOption.arg(7)},
        {"five", 5, Expected::BadCorrectOption.arg(7)},
        {"half", 2.5, Expected::BadCorrectOption.arg(7)},
        {"null", QVariant(), Expected::BadCorrectOption.arg(7)},
        {"text", QStringLiteral("b"), Expected::BadCorrectOption.arg(7)},
    };
    MakeLesson(lesson, 10);
    MarkIds({3, 7, 9});
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        msgs.Clear();
        // Each case overwrites the same row's TrueAnswer, so only the current case's value is
        // under test.
        Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET TrueAnswer=? WHERE ID=7"), {k.trueAnswer});
        SetUpExam(3, 40, 1);
        RunExamForm &form = StartExam();
        EXPECT_FALSE(form.IsLoaded());
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, k.message);
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_TRUE(msgs.Last().titleGiven && msgs.Last().title.isEmpty());
    }
}

TEST_F(RunExamTest, MarkedSetOfAnotherSizeGivesNoExam) {
    MakeLesson(lesson, 25);
    MarkIds({1, 2, 3}); // another workstation drew again since the set-up counted 4
    SetUpExam(4, 40, 1);
    RunExamForm &form = StartExam();
    EXPECT_FALSE(form.IsLoaded());
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::QuestionSetChanged);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_EQ(MarkedIds(), (QList<qint64>{1, 2, 3}));

    // The lesson shrank below the exam's size between the set-up and the draw.
    msgs.Clear();
    // Here 26 questions are asked of a 25-row lesson with a new draw. This is refused with the
    // same message before any mark changes.
    SetUpExam(26, 40, 2);
    StartExam();
    EXPECT_FALSE(Forms::Get<RunExamForm>().IsLoaded());
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::QuestionSetChanged);
    EXPECT_EQ(MarkedIds(), (QList<qint64>{1, 2, 3}));
}

// Null question and answer texts show as empty boxes, while the row's other texts still show.
TEST_F(RunExamTest, EmptyTextsShowEmpty) {
    MakeLesson(lesson, 2, 2);
    Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET Question=NULL, Answer3=NULL WHERE ID=1"));
    SetUpExam(2, 40, 1);
    RunExamForm &form = StartExam();
    ASSERT_TRUE(form.IsLoaded());
    EXPECT_EQ(form.ui().QBox->text(), QString());
    EXPECT_EQ(form.ui().AnsBox3->text(), QString());
    EXPECT_EQ(form.ui().AnsBox4->text(), QStringLiteral("A1-4"));
    form.ExamFinished = true;
    form.Unload();
}

// Mouse clicks keep at most one box ticked, and ChosenOption follows the last tick, so ticking 3
// with the mouse unticks 2.
TEST_F(RunExamTest, MouseKeepsOneOptionTicked) {
    MakeLesson(lesson, 3, 3);
    SetUpExam(3, 40, 1);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();
    QTest::mouseClick(ui.Check2, Qt::LeftButton);
    EXPECT_TRUE(ui.Check2->isChecked());
    EXPECT_EQ(form.ChosenOption, 2);
    QTest::mouseClick(ui.Check3, Qt::LeftButton);
    EXPECT_FALSE(ui.Check2->isChecked());
    EXPECT_TRUE(ui.Check3->isChecked());
    EXPECT_EQ(form.ChosenOption, 3);
    // Unticking the only ticked box leaves no choice.
    QTest::mouseClick(ui.Check3, Qt::LeftButton);
    EXPECT_FALSE(ui.Check3->isChecked());
    EXPECT_EQ(form.ChosenOption, 0);
    // The Space key ticks a box without unticking the others; only the mouse does that.
    QTest::mouseClick(ui.Check2, Qt::LeftButton);
    ui.Check3->setFocus();
    QTest::keyClick(ui.Check3, Qt::Key_Space);
    // Both boxes stay ticked after Space, yet ChosenOption takes the one ticked last, 3.
    EXPECT_TRUE(ui.Check2->isChecked());
    EXPECT_TRUE(ui.Check3->isChecked());
    EXPECT_EQ(form.ChosenOption, 3);
    QTest::mouseClick(ui.Check1, Qt::LeftButton);
    EXPECT_FALSE(ui.Check2->isChecked() || ui.Check3->isChecked());
    EXPECT_TRUE(ui.Check1->isChecked());
    EXPECT_EQ(form.ChosenOption, 1);
    form.ExamFinished = true;
    form.Unload();
}

// No reply is queued, so the leave question gets the message recorder's default reply, and the
// window closes. Leaving writes no report card and keeps the drawn marks. CurrentLessonName and
// QuestionCount are cleared, while the national code and the 20 question columns stay.
TEST_F(RunExamTest, LeavingWithYesStoresNothingAndClearsTheResult) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    Tick(form, 5);
    const QList<qint64> drawn = MarkedIds();
    QTest::mouseClick(form.ui().Cmd_Cancel, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::LeaveExam);
    EXPECT_EQ(msgs.Last().style, 52);
    EXPECT_EQ(msgs.Last().title, QStringLiteral("اخطار"));
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(ReportCards(), 0);
    EXPECT_EQ(MarkedIds(), drawn);
    EXPECT_TRUE(CurrentLessonName.isEmpty());
    EXPECT_EQ(QuestionCount, 0);
    EXPECT_EQ(EnteredNationalCode, QStringLiteral("1234567890"));
    EXPECT_EQ(QuestionTexts.Columns(), 20);
}

TEST_F(RunExamTest, LeavingWithNoGoesOnAtTheSameQuestion) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    // 45 ticks pass the first question's 40, so the exam is on question 2 with 5 seconds into it.
    // One more tick after No shows 6, which proves the timer kept running.
    Tick(form, 45);
    const QString question = form.ui().QBox->text();
    msgs.Answer(Msg::vbNo);
    form.Widget()->close(); // the close box asks the same
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::LeaveExam);
    ASSERT_TRUE(form.IsLoaded());
    EXPECT_TRUE(form.Widget()->isVisible());
    EXPECT_EQ(form.ui().QBox->text(), question);
    EXPECT_EQ(form.ui().NumBox->text(), QStringLiteral("2"));
    EXPECT_TRUE(form.Timer1()->isActive());
    Tick(form, 1);
    EXPECT_EQ(form.ui().PTime->text(), QStringLiteral("6"));
    EXPECT_EQ(CurrentLessonName, lesson);
    form.ExamFinished = true;
    form.Unload();
}
