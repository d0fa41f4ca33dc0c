// The exam clock: the bars, the seconds of the question, the elapsed digits and the time limits.
#include <QCheckBox>
#include <QTest>

#include "ExamTestSupport.h"
#include "exams/RunExamForm.h"
#include "shell/Module1.h"

using namespace Module1;

// Uses ExamFixture's setup; these tests move the exam clock by calling ExamClockTick or Tick
// themselves, and only the test that holds a ClocksRunning leaves it to the window's timer.
class ExamClockTest : public ExamFixture {};

// With SetUpExam(20, 40, 2) a question lasts 40 ticks. Ticks 1 to 39 count PTime and PBar2 up to
// 39. The 40th tick moves on to question 2, zeroes both, leaves the total bar PBar1 at 40 and
// counts the unanswered question as blank with option 0 recorded.
TEST_F(ExamClockTest, EachQuestionRunsOutOnItsFortiethTick) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();
    for (int t = 1; t <= 39; ++t) {
        form.ExamClockTick();
        ASSERT_EQ(ui.PTime->text(), QString::number(t));
        ASSERT_EQ(ui.PBar2->value(), t);
    }
    EXPECT_EQ(ui.NumBox->text(), QStringLiteral("1"));
    form.ExamClockTick();
    EXPECT_EQ(ui.NumBox->text(), QStringLiteral("2"));
    EXPECT_EQ(ui.PTime->text(), QStringLiteral("0"));
    EXPECT_EQ(ui.PBar2->value(), 0);
    EXPECT_EQ(ui.PBar1->value(), 40);
    EXPECT_EQ(BlankCount, 1);
    EXPECT_EQ(CorrectOptions(1, 0), 0);
    // Answering quickly restarts the question's bar but not the digits.
    Tick(form, 10);
    form.Cmd_NextQ_Click();
    EXPECT_EQ(ui.PBar2->value(), 0);
    // 40 ticks on question 1 plus 10 on question 2 make 50 seconds, shown as 00:50.
    EXPECT_EQ(form.ElapsedText(), QStringLiteral("00:50"));
    form.ExamFinished = true;
    form.Unload();
}

// The time runs out with a box ticked: that box is the answer, right or wrong.
TEST_F(ExamClockTest, ATickedBoxIsTheAnswerWhenTheTimeRunsOut) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();
    QCheckBox *boxes[] = {ui.Check1, ui.Check2, ui.Check3, ui.Check4};
    for (int q = 0; q < 4; ++q) {
        const bool right = q % 2 == 0;
        SCOPED_TRACE(right ? "right" : "wrong");
        const int correct = form.CurrentCorrectOption;
        // A wrong box is the next one round: correct 4 gives 1 and correct 2 gives 3, so it never
        // equals the correct option.
        const int ticked = right ? correct : correct % 4 + 1;
        const int correctBefore = CorrectCount, wrongBefore = WrongCount;
        QTest::mouseClick(boxes[ticked - 1], Qt::LeftButton);
        Tick(form, 39);
        ASSERT_EQ(ui.NumBox->text(), QString::number(q + 1));
        form.ExamClockTick();
        EXPECT_EQ(ui.NumBox->text(), QString::number(q + 2));
        EXPECT_EQ(CorrectCount, correctBefore + (right ? 1 : 0));
        EXPECT_EQ(WrongCount, wrongBefore + (right ? 0 : 1));
        EXPECT_EQ(BlankCount, 0);
        // The ticked option is recorded for question q, and every box is cleared before the next
        // question.
        EXPECT_EQ(CorrectOptions(1, q), ticked);
        for (QCheckBox *box : boxes)
            EXPECT_FALSE(box->isChecked());
    }
    form.ExamFinished = true;
    form.Unload();
}

// Twenty questions of 40 ticks each make 800 ticks. Tick 799 still shows question 20, and tick 800
// unloads the form and stores 800 seconds as 13:20, with all 20 questions blank.
TEST_F(ExamClockTest, ExamLeftToRunOutEndsOnTick800At1320) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    Tick(form, 799);
    ASSERT_TRUE(form.IsLoaded());
    EXPECT_EQ(form.ui().NumBox->text(), QStringLiteral("20"));
    EXPECT_EQ(form.ui().PBar1->value(), 799);
    form.ExamClockTick();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(ElapsedTimeText, QStringLiteral("13:20"));
    EXPECT_EQ(BlankCount, 20);
    EXPECT_EQ(CorrectCount + WrongCount, 0);
}

TEST_F(ExamClockTest, DigitsCarry) {
    struct Case {
        const char *before, *after;
    };
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();
    for (const Case &k : {Case{"00:00", "00:01"}, Case{"01:09", "01:10"}, Case{"01:59", "02:00"},
                          Case{"09:59", "10:00"}, Case{"59:59", "60:00"}, Case{"99:59", "100:00"}}) {
        const QString before = QString::fromLatin1(k.before);
        // The four digit boxes are filled from mm:ss, skipping the colon at index 2. T4 holds the
        // tens of minutes, so 99:59 carries into 100:00 with T4 holding 10.
        ui.T4->setText(before.mid(0, 1));
        ui.T3->setText(before.mid(1, 1));
        ui.T2->setText(before.mid(3, 1));
        ui.T1->setText(before.mid(4, 1));
        ui.PBar2->setValue(0);
        form.ExamClockTick();
        EXPECT_EQ(form.ElapsedText(), QString::fromLatin1(k.after));
    }
    EXPECT_EQ(ui.T4->text(), QStringLiteral("10"));
    form.ExamFinished = true;
    form.Unload();
}

TEST_F(ExamClockTest, TicksBeforeTheFirstQuestionCountNothing) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = Forms::Get<RunExamForm>();
    form.Load(); // loaded but not yet shown: the clock runs, the exam is not made
    form.ExamClockTick();
    // A tick on a form that was loaded but never shown advances no digit and counts no blank
    // question.
    EXPECT_EQ(form.ui().T1->text(), QStringLiteral("0"));
    EXPECT_EQ(BlankCount, 0);
    form.ExamFinished = true;
    form.Unload();
}

// The clock moves only when the test ticks it, however slowly the machine reaches the exam.
TEST_F(ExamClockTest, ABusyMachineAddsNoTickOfItsOwn) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    RunExamForm &form = StartExam();
    // BusyMachinePause lets time pass without ticking: the digits and bars stay put, yet Timer1
    // remains active.
    BusyMachinePause();
    auto &ui = form.ui();
    EXPECT_EQ(ui.PTime->text(), QStringLiteral("0"));
    EXPECT_EQ(form.ElapsedText(), QStringLiteral("00:00"));
    EXPECT_EQ(ui.PBar1->value(), 0);
    Tick(form, 5);
    BusyMachinePause();
    EXPECT_EQ(ui.PTime->text(), QStringLiteral("5"));
    EXPECT_EQ(ui.PBar2->value(), 5);
    EXPECT_TRUE(form.Timer1()->isActive());
    form.ExamFinished = true;
    form.Unload();
}

// Outside the tests' hold the window's own timer moves the clock, a second at a time.
TEST_F(ExamClockTest, TheWindowsTimerTicksTheClock) {
    MakeLesson(lesson, 25);
    SetUpExam(20, 40, 2);
    // ClocksRunning lifts the tests' hold for this scope, so qWaitFor gives the real timer up to
    // 5000 ms to change the elapsed digits.
    const ClocksRunning running;
    RunExamForm &form = StartExam();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ElapsedText() != QStringLiteral("00:00"); }, 5000));
    EXPECT_NE(form.ui().PTime->text(), QStringLiteral("0"));
    form.ExamFinished = true;
    form.Unload();
}
