// The answers of an exam: counting, the score, the report-card row and the way on to review or chart.
#include <QSqlQuery>
#include <QTest>

#include "ExamTestSupport.h"
#include "exams/ChartForm.h"
#include "ExpectedTexts.h"
#include "exams/RunExamForm.h"
#include "exams/frmtest.h"
#include "shell/Module1.h"
#include "shell/SharedDatabase.h"
#include <QSqlRecord>

using namespace Module1;

namespace {
// Row holds one result row as a map from column name to value. operator[] looks a name up exactly
// as spelled, and a name missing from the row gives a null QVariant.
struct Row {
    QVariantMap fields;
    QVariant operator[](const char *name) const { return fields.value(QString::fromLatin1(name)); }
};

// rowsOf runs SELECT * on Karnameh3 through Db::Exec and copies every field of each returned row
// under its column name.
QList<Row> rowsOf(QSqlDatabase db) {
    QList<Row> rows;
    QSqlQuery query = Db::Exec(db, QStringLiteral("SELECT * FROM Karnameh3"));
    while (query.next()) {
        Row row;
        for (int i = 0; i < query.record().count(); ++i)
            row.fields[query.record().fieldName(i)] = query.value(i);
        rows << row;
    }
    return rows;
}
} // namespace

// The fixture sets one point per correct answer and none per wrong one, so a score equals the
// correct count unless a test changes these settings.
class RunExamAnswersTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        SaveSetting(QStringLiteral("T_Emtiyaz"), QStringLiteral("1"));
        SaveSetting(QStringLiteral("F_Emtiyaz"), QStringLiteral("0"));
    }
    // Finishing an exam opens ChartForm. Unloading it when it exists lets the next exam in a loop
    // open a fresh one.
    void CloseChart() {
        if (Forms::Exists<ChartForm>())
            Forms::Get<ChartForm>().Unload();
    }
};

// Three questions walk through the three outcomes. Question 1 wants (1-1)%4+1 = 1 and gets 1,
// question 2 gets 3, and question 3 gets nothing. Each Next adds to one counter and keeps the
// choice in row 1 of CorrectOptions, with 0 for a blank.
TEST_F(RunExamAnswersTest, EachAnswerIsCountedAndKeptAndTheRowWritten) {
    MakeLesson(lesson, 25);
    MarkIds({1, 2, 3});
    SetUpExam(3, 40, 1);
    RunExamForm &form = StartExam();
    auto &ui = form.ui();

    QTest::mouseClick(ui.Check1, Qt::LeftButton); // correct option of question 1
    form.Cmd_NextQ_Click();
    EXPECT_EQ(CorrectCount, 1);
    EXPECT_EQ(CorrectOptions(1, 0), 1);
    EXPECT_FALSE(ui.Check1->isChecked());

    QTest::mouseClick(ui.Check3, Qt::LeftButton); // question 2 wants option 2
    // Seven ticks during question 2 become the elapsed time 00:07, which is shown and stored.
    Tick(form, 7);
    QTest::mouseClick(ui.Cmd_NextQ, Qt::LeftButton);
    EXPECT_EQ(WrongCount, 1);
    EXPECT_EQ(CorrectOptions(1, 1), 3);
    EXPECT_EQ(ui.Cmd_NextQ->text(), QStringLiteral("پايان آزمون"));

    msgs.Answer(Msg::vbNo); // no review: the chart
    form.Cmd_NextQ_Click();
    EXPECT_EQ(BlankCount, 1);
    EXPECT_EQ(CorrectOptions(1, 2), 0);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(form.ExamFinished);
    EXPECT_EQ(StartMode, 0);
    EXPECT_EQ(ElapsedTimeText, QStringLiteral("00:07"));

    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::ReviewQuestion);
    EXPECT_EQ(msgs.Last().style, 36);
    EXPECT_TRUE(msgs.Last().titleGiven && msgs.Last().title.isEmpty());

    // The single report-card row carries the trainee, lesson and counts, plus the score 1 × 1 − 1
    // × 0 = 1. KID holds the national code as a number.
    const QList<Row> rows = rowsOf(TestDb());
    ASSERT_EQ(rows.size(), 1);
    const Row &row = rows[0];
    EXPECT_EQ(row["name"].toString(), QStringLiteral("Sara  Rahimi"));
    EXPECT_EQ(row["codemeli"].toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(row["KID"].toLongLong(), 1234567890LL);
    EXPECT_EQ(row["Lesson"].toString(), lesson);
    EXPECT_EQ(row["ExamDate"].toString(), PersianDate(QDate::currentDate(), 3).value());
    EXPECT_EQ(row["QCount"].toInt(), 3);
    EXPECT_EQ(row["AnswerTime"].toString(), QStringLiteral("00:07"));
    EXPECT_EQ(row["FullTime"].toString(), QStringLiteral("13.33"));
    EXPECT_EQ(row["TAnswer"].toInt(), 1);
    EXPECT_EQ(row["FAnswer"].toInt(), 1);
    EXPECT_EQ(row["NAnswer"].toInt(), 1);
    EXPECT_EQ(row["Emtiyaz"].toInt(), 1);

    // Answering No to the review opens ChartForm directly, with Command1 enabled and T2 showing
    // the correct count of 1.
    ASSERT_EQ(modal.opened.back(), QStringLiteral("ChartForm"));
    ChartForm &chart = Forms::Get<ChartForm>();
    ASSERT_TRUE(chart.IsLoaded());
    EXPECT_TRUE(chart.ui().Command1->isEnabled());
    EXPECT_EQ(chart.ui().T2->text(), QStringLiteral("1"));
    CloseChart();
}

// The score is correct × T_Emtiyaz − wrong × F_Emtiyaz, rounded half to even. For example, 12 − 5
// × 0.25 = 10.75 gives 11, 2 − 1.5 = 0.5 gives 0, 3 − 1.5 = 1.5 gives 2, and 7 − 2.5 = 4.5 gives
// 4. Empty settings give 0, and "2x" counts as 2 (5 × 2 = 10).
TEST_F(RunExamAnswersTest, ScoreIsRoundedHalvesToEvenAndEveryRowAddsUp) {
    struct Case {
        int correct, wrong, blank;
        const char *truePoints, *falsePoints;
        int score;
    };
    MakeLesson(lesson, 25);
    const QList<Case> cases = {
        {12, 5, 3, "1", "0", 12},   {12, 5, 3, "1", "0.25", 11}, {2, 6, 12, "1", "0.25", 0},
        {3, 6, 11, "1", "0.25", 2}, {3, 8, 9, "1", "1", -5},     {7, 5, 8, "1", "0.5", 4},
        {20, 0, 0, "", "", 0},      {5, 0, 15, "2x", "x", 10},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.truePoints + std::string("/") + k.falsePoints + "/" + std::to_string(k.correct));
        SaveSetting(QStringLiteral("T_Emtiyaz"), QString::fromLatin1(k.truePoints));
        SaveSetting(QStringLiteral("F_Emtiyaz"), QString::fromLatin1(k.falsePoints));
        // Each exam draws afresh with n = correct + wrong + blank = 20, and the queued No skips
        // the review.
        SetUpExam(k.correct + k.wrong + k.blank, 40, 2);
        msgs.Answer(Msg::vbNo);
        RunExamForm &form = StartExam();
        // AnswerAll answers `correct` questions right and `wrong` ones wrongly and leaves the rest
        // blank, as the three counters below confirm.
        AnswerAll(form, k.correct, k.wrong);
        ASSERT_FALSE(form.IsLoaded());
        EXPECT_EQ(CorrectCount, k.correct);
        EXPECT_EQ(WrongCount, k.wrong);
        EXPECT_EQ(BlankCount, k.blank);
        const QList<Row> rows = rowsOf(TestDb());
        EXPECT_EQ(rows.back()["Emtiyaz"].toInt(), k.score);
        CloseChart();
    }
    // Every stored row, from all eight exams, must have TAnswer + FAnswer + NAnswer equal to its
    // QCount.
    for (const Row &row : rowsOf(TestDb()))
        EXPECT_EQ(row["TAnswer"].toInt() + row["FAnswer"].toInt() + row["NAnswer"].toInt(), row["QCount"].toInt());
    EXPECT_EQ(ReportCards(), cases.size());
}

// 200 correct answers at 200 points give 40000, above 32767, the largest signed 16-bit value. The
// exam reports this and stores a null score instead of a wrapped one. The queued OK answers that
// report, and the queued No skips the review.
TEST_F(RunExamAnswersTest, ScoreBeyondSixteenBitsIsToldNotWrapped) {
    MakeLesson(lesson, 200);
    SaveSetting(QStringLiteral("T_Emtiyaz"), QStringLiteral("200")); // 200 x 200 = 40000
    SetUpExam(200, 40, 2);
    RunExamForm &form = StartExam();
    msgs.Answer(Msg::vbOK);
    msgs.Answer(Msg::vbNo);
    AnswerAll(form, 200, 0);
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[0].text, Expected::ScoreOutOfRange);
    EXPECT_EQ(msgs.calls[0].style, 48);
    const QList<Row> rows = rowsOf(TestDb());
    ASSERT_EQ(rows.size(), 1);
    // The counts are still stored; only Emtiyaz is null, and the chart shows it as an empty T7.
    EXPECT_TRUE(rows[0]["Emtiyaz"].isNull());
    EXPECT_EQ(rows[0]["TAnswer"].toInt(), 200);
    // The chart opened next shows what was stored: no score.
    ChartForm &chart = Forms::Get<ChartForm>();
    ASSERT_TRUE(chart.IsLoaded());
    EXPECT_EQ(chart.ui().T7->text(), QString());
    EXPECT_EQ(chart.ui().T2->text(), QStringLiteral("200"));
    CloseChart();
}

// With a single question, the button keeps the caption it opened with, yet the first Next finishes
// the exam, counts the blank and stores the card.
TEST_F(RunExamAnswersTest, OneQuestionExamEndsOnTheFirstNext) {
    MakeLesson(lesson, 5);
    SetUpExam(1, 40, 2);
    RunExamForm &form = StartExam();
    EXPECT_EQ(form.ui().Cmd_NextQ->text(), QStringLiteral("سوال بعدي"));
    msgs.Answer(Msg::vbNo);
    form.Cmd_NextQ_Click();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(BlankCount, 1);
    EXPECT_EQ(ReportCards(), 1);
    CloseChart();
}

// No reply is queued for the review question, and frmtest opens. Two Next clicks step through both
// questions and close it, after which ChartForm opens with Command1 disabled.
TEST_F(RunExamAnswersTest, ReviewThenChartWithoutItsReviewButton) {
    MakeLesson(lesson, 25);
    SetUpExam(2, 40, 2);
    RunExamForm &form = StartExam();
    AnswerAll(form, 1, 1); // the review question: yes
    EXPECT_FALSE(form.IsLoaded());
    ASSERT_EQ(modal.opened.back(), QStringLiteral("frmtest"));
    frmtest &review = Forms::Get<frmtest>();
    ASSERT_TRUE(review.IsLoaded());
    review.Cmd_NextQ_Click();
    review.Cmd_NextQ_Click();
    EXPECT_FALSE(review.IsLoaded());
    ASSERT_EQ(modal.opened.back(), QStringLiteral("ChartForm"));
    EXPECT_FALSE(Forms::Get<ChartForm>().ui().Command1->isEnabled());
    EXPECT_EQ(ReportCards(), 1);
    CloseChart();
}

// Whatever ticked and unticked the boxes, Next records one of the boxes shown ticked, the one ticked
// last, and the review shows that option; no box ticked is a blank.
TEST_F(RunExamAnswersTest, NextRecordsTheLastTickedOfTheBoxesStillTicked) {
    // Ten questions are all marked, kept with argument 1, and all set to want option 2. Each case
    // therefore gets its own question, and the recorded option alone decides correct, wrong or
    // blank.
    struct Case {
        const char *steps; // m: a mouse click on the box, s: the Space key on it
        int recorded;      // 0: blank
    };
    // Every question wants option 2.
    const QList<Case> cases = {
        {"m2 s3 s3", 2},    // a box ticked and unticked by keys leaves the one ticked before
        {"s1 s2 s2", 1},    //
        {"m1 s2 s4 s4", 2}, // of three, the last unticked: the one before it
        {"s2 s4 s2", 4},    // the first of two unticked: the other
        {"m2 s3", 3},       // two shown ticked: the later
        {"s1 s3 m2", 2},    // the mouse leaves one box ticked
        {"m2 s2", 0},       // ticked, then unticked: blank
        {"s1 s3 m3", 0},    // the mouse unticks the others and its own
        {"m2 m2", 0},
        {"", 0},
    };
    const int n = int(cases.size());
    MakeLesson(lesson, n, n);
    Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET Trueanswer=2"));
    SetUpExam(n, 40, 1);
    RunExamForm &form = StartExam();
    const ExamControls c = ExamControls::From(form.ui());
    int correct = 0, wrong = 0, blank = 0;
    for (int i = 0; i < n; ++i) {
        const Case &k = cases[i];
        SCOPED_TRACE(k.steps);
        for (const QString &step : QString::fromLatin1(k.steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A step such as "s3" names box 3, which sits at index 2 of the control array.
            QCheckBox *box = c.Check[step.mid(1).toInt() - 1];
            if (step[0] == QLatin1Char('m')) {
                QTest::mouseClick(box, Qt::LeftButton);
            } else {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            }
        }
        // The ternary picks which tally to increment, by reference, before Next, so the checks
        // after Next compare against the expected running totals.
        ++(k.recorded == 0 ? blank : k.recorded == 2 ? correct : wrong);
        form.Cmd_NextQ_Click(); // the last one asks for the review: yes
        EXPECT_EQ(CorrectOptions(1, i), k.recorded);
        EXPECT_EQ(CorrectCount, correct);
        EXPECT_EQ(WrongCount, wrong);
        EXPECT_EQ(BlankCount, blank);
    }
    // The stored row's three counts must match the tallies. For these cases, the recorded options
    // 2,1,2,4,3,2,0,0,0,0 give "3 3 4".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TAnswer || ' ' || fAnswer || ' ' || nAnswer FROM Karnameh3")).toString(),
              QStringLiteral("%1 %2 %3").arg(correct).arg(wrong).arg(blank));

    // The review opens on the first question, whose recorded option 2 is also the correct one, and
    // its verdict and chosen-and-correct lines follow from that.
    ASSERT_EQ(modal.opened.back(), QStringLiteral("frmtest"));
    frmtest &review = Forms::Get<frmtest>();
    ASSERT_TRUE(review.IsLoaded());
    EXPECT_EQ(review.ui().lblcomment->text(), Expected::CorrectVerdict);
    EXPECT_EQ(review.ui().lblcomment1->text(), Expected::Chosen[1] + Expected::Correct[1]);
    review.ExamFinished = true;
    review.Unload();
}

// The row cannot be written: the trainee is asked to try again; the result waits on screen.
class UnwrittenReportCardTest : public RunExamAnswersTest {
protected:
    // For each message, Seen keeps its text, whether the exam window was still loaded and visible,
    // and the correct count and elapsed time at that moment.
    struct Seen {
        QString text;
        bool examOpen;
        uint8_t correct;
        QString elapsed;
    };
    std::vector<Seen> seen;
    // Answers the store question with each of `retries` in turn, running `fix` before the last Yes.
    void Handle(std::vector<int> answers, std::function<void()> fix) {
        // The handler answers every message except the store failure with No, which goes straight
        // to the chart. Store failures take the next reply from `answers` in turn, and `fix` runs
        // just before a final Yes so that this retry succeeds. A store failure beyond the list
        // makes at() throw.
        Msg::SetHandler([this, answers, fix, n = size_t(0)](const Msg::Call &call) mutable {
            const RunExamForm &form = Forms::Get<RunExamForm>();
            seen.push_back({call.text, form.IsLoaded() && Forms::Get<RunExamForm>().Widget()->isVisible(),
                            CorrectCount, ElapsedTimeText});
            if (call.text != Expected::StoreFailed)
                return int(Msg::vbNo); // the review question: straight to the chart
            EXPECT_EQ(call.style, 52);
            EXPECT_EQ(call.title, QStringLiteral("اخطار"));
            const int answer = answers.at(n++);
            if (n == answers.size() && answer == Msg::vbYes && fix)
                fix();
            return answer;
        });
    }
    // RunExam runs a three-question draw for 3 ticks, answers 2 right and 1 wrong, and expects the
    // window to be gone afterwards.
    void RunExam() {
        SetUpExam(3, 40, 2);
        RunExamForm &form = StartExam();
        Tick(form, 3);
        AnswerAll(form, 2, 1);
        EXPECT_FALSE(form.IsLoaded());
    }
};

// The trigger refuses every insert. The first Yes retries into the same refusal, and the second
// Yes drops the trigger first, so exactly one row goes in. While the first failure is being asked,
// the exam window is still up with its 2 correct answers and 00:03.
TEST_F(UnwrittenReportCardTest, RetryAfterTheFixStoresExactlyOneRow) {
    MakeLesson(lesson, 25);
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Karnameh3 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Handle({Msg::vbYes, Msg::vbYes}, [this] { Exec(QStringLiteral("DROP TRIGGER refuse")); });
    RunExam();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, Expected::StoreFailed);
    EXPECT_TRUE(seen[0].examOpen);
    EXPECT_EQ(seen[0].correct, 2);
    EXPECT_EQ(seen[0].elapsed, QStringLiteral("00:03"));
    EXPECT_EQ(seen[1].text, Expected::StoreFailed);
    EXPECT_EQ(seen[2].text, Expected::ReviewQuestion);
    const QList<Row> rows = rowsOf(TestDb());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["TAnswer"].toInt(), 2);
    EXPECT_EQ(rows[0]["AnswerTime"].toString(), QStringLiteral("00:03"));
    CloseChart();
}

// Karnameh3 is dropped after the window opened, so storing fails. The fix drops Karamooz3 and
// rebuilds the tables through CreateClassTables for "3", after which the single Yes stores the
// card.
TEST_F(UnwrittenReportCardTest, MissingTableCanBeRestoredAndRetried) {
    MakeLesson(lesson, 25);
    Handle({Msg::vbYes}, [this] {
        Exec(QStringLiteral("DROP TABLE Karamooz3"));
        SharedDatabase::CreateClassTables(TestDb(), QStringLiteral("3"));
    });
    SetUpExam(3, 40, 2);
    RunExamForm &form = StartExam();
    Exec(QStringLiteral("DROP TABLE Karnameh3")); // after the window opened the table
    AnswerAll(form, 3, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, Expected::StoreFailed);
    EXPECT_EQ(ReportCards(), 1);
    CloseChart();
}

// Answering No gives up: no row is stored, yet the review question is still asked and the chart
// opens with the counts kept in memory.
TEST_F(UnwrittenReportCardTest, GivingUpStoresNoRowAndGoesOn) {
    MakeLesson(lesson, 25);
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Karnameh3 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Handle({Msg::vbNo}, nullptr);
    RunExam();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, Expected::StoreFailed);
    EXPECT_EQ(seen[1].text, Expected::ReviewQuestion);
    Exec(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(ReportCards(), 0);
    EXPECT_EQ(CorrectCount, 2); // the chart still shows the result
    ASSERT_EQ(modal.opened.back(), QStringLiteral("ChartForm"));
    CloseChart();
}

// Another workstation holds the file while the exam window opens and draws: the exam waits with its
// window painting, and the card written after the lock is gone goes in without a question.
TEST_F(RunExamAnswersTest, AnExamOpenedWhileTheFileIsHeldStoresItsCardWithoutAQuestion) {
    // With no writes the lock covers reads too, so StartExam waits before its window shows. With a
    // write, the window is already shown and must repaint while the draw waits. In both cases a
    // busy cursor is up when the lock goes, and afterwards the only message is the review
    // question.
    struct Case {
        const char *what;
        QStringList writes; // none: the whole file is held, reads too
        bool windowShown;   // the wait comes after the window is on screen
    };
    const QList<Case> cases = {
        {"held for reading and writing", {}, false},
        {"held for writing while the draw marks", {"UPDATE setting SET passedit=passedit"}, true},
    };
    MakeLesson(lesson, 25);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        msgs.Clear();
        // Cards from the earlier case are counted first, so each case checks that it added exactly
        // one.
        const int before = ReportCards();
        SetUpExam(3, 40, 2);
        FileLock other(DatabasePath(), 300, k.writes);
        RunExamForm &form = StartExam();
        EXPECT_FALSE(other.Held());
        EXPECT_TRUE(other.BusyCursorAtRelease());
        if (k.windowShown) {
            EXPECT_GT(other.PaintsWhileHeld(), 0);
        }
        ASSERT_TRUE(form.IsLoaded());
        EXPECT_EQ(MarkedIds().size(), 3);
        AnswerAll(form, 2, 1);
        ASSERT_EQ(msgs.calls.size(), 1u) << msgs.Last().text.toStdString();
        EXPECT_EQ(msgs.Last().text, QStringLiteral(" آيا مايل به مشاهده و کنترل پاسخ هاي خود هستيد؟   "));
        EXPECT_EQ(ReportCards(), before + 1);
        CloseChart();
    }
}
