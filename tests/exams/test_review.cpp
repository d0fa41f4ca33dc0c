// The answer review: the marks and verdicts of each question, its faster clock and its two ways out.
#include <QTest>

#include "ExamTestSupport.h"
#include "exams/ChartForm.h"
#include "ExpectedTexts.h"
#include "exams/frmtest.h"
#include "shell/Module1.h"

using namespace Module1;

namespace {
// Red marks a wrongly chosen box's background, blue a correct box's background or a wrong box's
// text, and green the text of the correct box and of unmarked boxes.
const QColor Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255);

// opaque mirrors autoFillBackground; the background colour only matters when it is set.
struct Looks {
    bool opaque;
    QColor background, text;
};

Looks looksOf(const QLabel *box) {
    return {box->autoFillBackground(), box->palette().color(QPalette::Window), box->palette().color(QPalette::WindowText)};
}
} // namespace

class ReviewTest : public ExamFixture {
protected:
    // The exam just taken: (correct, chosen) for each question.
    void Taken(const std::vector<std::pair<int, int>> &answers, int seconds = 40) {
        // Each question gets its text, four option texts and a pair in CorrectOptions: row 0 is
        // the correct option and row 1 the chosen one, where 0 means left blank.
        const int n = int(answers.size());
        QuestionTexts.ReDim(1, n);
        AnswerTexts.ReDim(4, n);
        CorrectOptions.ReDim(2, n);
        for (int i = 0; i < n; ++i) {
            QuestionTexts(0, i) = QStringLiteral("Question %1").arg(i + 1);
            for (int k = 0; k < 4; ++k)
                AnswerTexts(k, i) = QStringLiteral("A%1-%2").arg(i + 1).arg(k + 1);
            CorrectOptions(0, i) = uint8_t(answers[i].first);
            CorrectOptions(1, i) = uint8_t(answers[i].second);
        }
        SetUpExam(n, seconds, 0);
        // CorrectCount is set to 1 so that tests can see whether the result is kept for the chart
        // or cleared.
        CorrectCount = 1;
    }
    frmtest &Open() {
        frmtest &review = Forms::Get<frmtest>();
        review.ShowModal();
        return review;
    }
    void Close(frmtest &review) {
        // Setting ExamFinished before unloading makes the close count as the end of the review,
        // not as the early leave that asks first.
        review.ExamFinished = true;
        review.Unload();
    }
    // Exists is checked before Get so that asking does not create the chart.
    bool ChartOpen() { return Forms::Exists<ChartForm>() && Forms::Get<ChartForm>().IsLoaded(); }
    void CloseChart() {
        if (ChartOpen())
            Forms::Get<ChartForm>().Unload();
    }
};

TEST_F(ReviewTest, EachQuestionShowsItsMarksAndVerdict) {
    // The cases cover a right answer, wrong answers with the chosen option below and above the
    // correct one, and a blank.
    struct Case {
        int correct, chosen;
        QString verdict, detail;
        std::map<int, Looks> marked; // the other boxes are transparent with green text
    };
    const QList<Case> cases = {
        {2, 2, Expected::CorrectVerdict,
         QStringLiteral("پاسخ شما به اين سوال گزينه -ب - بوده است  و  ") + QStringLiteral(" جواب صحيح -ب- مي باشد"),
         {{2, {true, Blue, Green}}}},
        {3, 1, Expected::WrongVerdict, Expected::Chosen[0] + Expected::Correct[2],
         {{1, {true, Red, Blue}}, {3, {true, Blue, Green}}}},
        {4, 0, Expected::BlankVerdict, QStringLiteral("جواب صحيح -د- مي باشد"), {{4, {true, Blue, Green}}}},
        {1, 4, Expected::WrongVerdict, Expected::Chosen[3] + Expected::Correct[0],
         {{4, {true, Red, Blue}}, {1, {true, Blue, Green}}}},
        {4, 3, Expected::WrongVerdict, Expected::Chosen[2] + Expected::Correct[3],
         {{3, {true, Red, Blue}}, {4, {true, Blue, Green}}}},
    };
    std::vector<std::pair<int, int>> answers;
    for (const Case &k : cases)
        answers.emplace_back(k.correct, k.chosen);
    Taken(answers);
    frmtest &review = Open();
    auto &ui = review.ui();
    const std::array<QLabel *, 4> boxes = {ui.AnsBox1, ui.AnsBox2, ui.AnsBox3, ui.AnsBox4};
    for (int q = 0; q < cases.size(); ++q) {
        SCOPED_TRACE(q);
        const Case &k = cases[q];
        // The first question shows on open; each later one is reached with Next.
        if (q > 0)
            QTest::mouseClick(ui.Cmd_NextQ, Qt::LeftButton);
        EXPECT_EQ(ui.NumBox->text(), QString::number(q + 1));
        EXPECT_EQ(ui.QBox->text(), QStringLiteral("Question %1").arg(q + 1));
        EXPECT_EQ(ui.lblcomment->text(), k.verdict);
        EXPECT_EQ(ui.lblcomment1->text(), k.detail);
        for (int option = 1; option <= 4; ++option) {
            // Boxes that are neither chosen nor correct must be transparent with green text.
            const Looks want = k.marked.count(option) ? k.marked.at(option) : Looks{false, QColor(), Green};
            const Looks got = looksOf(boxes[option - 1]);
            EXPECT_EQ(got.opaque, want.opaque) << option;
            EXPECT_EQ(got.text, want.text) << option;
            // A transparent box does not paint its window colour, so the background is compared
            // only for opaque boxes.
            if (want.opaque) {
                EXPECT_EQ(got.background, want.background) << option;
            }
        }
    }
    // After the last question, Next shows a different caption.
    EXPECT_EQ(ui.Cmd_NextQ->text(), QStringLiteral("پايان سوالات"));
    Close(review);
}

TEST_F(ReviewTest, StartsWithTheExamsHeaderAndNothingToTick) {
    Taken({{1, 1}, {2, 3}});
    frmtest &review = Open();
    auto &ui = review.ui();
    EXPECT_EQ(ui.K_Lable->text(), QStringLiteral("Sara  Rahimi"));
    EXPECT_EQ(ui.K_Dars->text(), lesson);
    EXPECT_EQ(ui.Label4->text(), QStringLiteral("2"));
    EXPECT_EQ(ui.Label7->text(), QStringLiteral("40"));
    EXPECT_EQ(ui.Full_Time->text(), QStringLiteral("13.33"));
    // PBar1 covers the whole review, 2 questions × 40 s = 80, and PBar2 covers one question's 40
    // s.
    EXPECT_EQ(ui.PBar1->maximum(), 80);
    EXPECT_EQ(ui.PBar2->maximum(), 40);
    EXPECT_TRUE(ui.Cmd_NextQ->isEnabled());
    EXPECT_TRUE(ui.Cmd_Cancel->isEnabled());
    for (QCheckBox *box : {ui.Check1, ui.Check2, ui.Check3, ui.Check4}) {
        EXPECT_FALSE(box->isEnabled());
        // The tick boxes are disabled, so a click neither checks them nor changes the recorded
        // choice.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(CorrectOptions(1, 1), 3); // records nothing
    Close(review);
}

TEST_F(ReviewTest, ClockStepsByTwoAndNeverPassesTheBar) {
    struct Case {
        int seconds, ticksPerQuestion;
    };
    // Each tick adds 2 s, so 40 s take 20 ticks and 45 s take 23: after 22 ticks at 44 s, the next
    // tick would pass 45.
    for (const Case &k : {Case{40, 20}, Case{45, 23}}) {
        SCOPED_TRACE(k.seconds);
        Taken({{1, 0}, {2, 0}, {3, 0}}, k.seconds);
        frmtest &review = Open();
        auto &ui = review.ui();
        for (int t = 1; t < k.ticksPerQuestion; ++t) {
            review.ExamClockTick();
            ASSERT_EQ(ui.PBar2->value(), 2 * t);
            ASSERT_EQ(ui.PTime->text(), QString::number(2 * t));
        }
        EXPECT_EQ(ui.NumBox->text(), QStringLiteral("1"));
        // The last tick of a question moves to the next one instead of filling PBar2, and resets
        // it.
        review.ExamClockTick();
        EXPECT_EQ(ui.NumBox->text(), QStringLiteral("2"));
        EXPECT_EQ(ui.PBar2->value(), 0);
        // PBar1 gains 2 s a tick, such as 46 for 45 s, up to its maximum of questions × seconds.
        EXPECT_EQ(ui.PBar1->value(), std::min(2 * k.ticksPerQuestion, ui.PBar1->maximum()));
        // The digits count one a tick.
        EXPECT_EQ(review.ElapsedText(), QStringLiteral("00:%1").arg(k.ticksPerQuestion, 2, 10, QLatin1Char('0')));
        Close(review);
    }
}

TEST_F(ReviewTest, LastQuestionsTimeOutEndsTheReviewInTheChart) {
    Taken({{1, 1}, {2, 2}}, 40);
    frmtest &review = Open();
    // Two questions of 20 ticks each run out after 40 ticks, ending the review and opening the
    // chart with its review button off.
    Tick(review, 40);
    EXPECT_FALSE(review.IsLoaded());
    EXPECT_TRUE(review.ExamFinished);
    ASSERT_TRUE(ChartOpen());
    EXPECT_FALSE(Forms::Get<ChartForm>().ui().Command1->isEnabled());
    EXPECT_EQ(CorrectCount, 1); // the result stays for the chart
    CloseChart();
}

TEST_F(ReviewTest, WholeReviewLimitStopsTheClockAndRaisesNextOnceMore) {
    // 45 seconds a question take 23 ticks of 2: the whole limit of 3 x 45 comes first, 22 ticks into
    // the last question, and its Next ends the review.
    Taken({{1, 1}, {2, 2}, {3, 3}}, 45);
    frmtest &review = Open();
    Tick(review, 23 + 23 + 21);
    ASSERT_TRUE(review.IsLoaded());
    EXPECT_EQ(review.ui().NumBox->text(), QStringLiteral("3"));
    review.ExamClockTick();
    EXPECT_FALSE(review.IsLoaded());
    EXPECT_TRUE(ChartOpen());
    CloseChart();

    // With more questions the limit comes before the last one: the review goes on without a clock.
    std::vector<std::pair<int, int>> many(50, {1, 0});
    Taken(many, 45);
    frmtest &again = Open();
    Tick(again, 48 * 23 + 21);
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.ui().NumBox->text(), QStringLiteral("50"));
    EXPECT_FALSE(again.Timer1()->isActive());
    Close(again);
}

TEST_F(ReviewTest, OneQuestionReviewEndsOnTheFirstNext) {
    Taken({{3, 3}});
    frmtest &review = Open();
    // With a single question, the first Next is also the last one and ends the review without
    // asking.
    review.Cmd_NextQ_Click();
    EXPECT_FALSE(review.IsLoaded());
    EXPECT_TRUE(msgs.calls.empty());
    ASSERT_TRUE(ChartOpen());
    EXPECT_FALSE(Forms::Get<ChartForm>().ui().Command1->isEnabled());
    CloseChart();
}

// The review's clock moves only when the test ticks it, however slowly the machine reaches it.
TEST_F(ReviewTest, ABusyMachineAddsNoTickOfItsOwn) {
    Taken({{1, 1}, {2, 2}, {3, 3}});
    frmtest &review = Open();
    // The pause lets a real timer fire if one were running, yet PTime stays 0 until the test
    // ticks.
    BusyMachinePause();
    EXPECT_EQ(review.ui().PTime->text(), QStringLiteral("0"));
    EXPECT_EQ(review.ElapsedText(), QStringLiteral("00:00"));
    Tick(review, 3);
    BusyMachinePause();
    EXPECT_EQ(review.ui().PTime->text(), QStringLiteral("6"));
    EXPECT_EQ(review.ElapsedText(), QStringLiteral("00:03"));
    EXPECT_TRUE(review.Timer1()->isActive());
    Close(review);
}

TEST_F(ReviewTest, LeavingEarlyAsksFirst) {
    Taken({{1, 1}, {2, 2}, {3, 3}});
    frmtest &review = Open();
    // The test is on question 2 with PTime at 6 after three ticks when Cancel is clicked.
    review.Cmd_NextQ_Click();
    Tick(review, 3);
    msgs.Answer(Msg::vbNo);
    QTest::mouseClick(review.ui().Cmd_Cancel, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Expected::LeaveReview);
    EXPECT_EQ(msgs.Last().style, 52);
    EXPECT_EQ(msgs.Last().title, QStringLiteral("اخطار"));
    ASSERT_TRUE(review.IsLoaded());
    EXPECT_EQ(review.ui().NumBox->text(), QStringLiteral("2"));
    EXPECT_TRUE(review.Timer1()->isActive());
    // After No, the clock resumes from where it was, so one more tick moves PTime from 6 to 8.
    Tick(review, 1);
    EXPECT_EQ(review.ui().PTime->text(), QStringLiteral("8"));

    review.Widget()->close(); // yes: the result is cleared and no chart opens
    EXPECT_FALSE(review.IsLoaded());
    EXPECT_EQ(CorrectCount, 0);
    EXPECT_TRUE(CurrentLessonName.isEmpty());
    EXPECT_FALSE(ChartOpen());
}

TEST_F(ReviewTest, ChartsReviewButtonOpensTheReviewOnce) {
    Taken({{1, 2}});
    ChartForm &chart = Forms::Get<ChartForm>();
    // The chart's review button is enabled by hand here.
    chart.ui().Command1->setEnabled(true); // as the end of an exam opens it
    chart.ShowModal();
    QTest::mouseClick(chart.ui().Command1, Qt::LeftButton);
    // The click closes the chart before opening the review, which the modal record shows last.
    EXPECT_FALSE(chart.IsLoaded());
    ASSERT_EQ(modal.opened.back(), QStringLiteral("frmtest"));
    frmtest &review = Forms::Get<frmtest>();
    EXPECT_EQ(review.ui().lblcomment->text(), Expected::WrongVerdict);
    review.Cmd_NextQ_Click();
    ASSERT_TRUE(ChartOpen());
    // When the review ends, the chart opens again with its review button disabled, so the review
    // cannot be opened a second time.
    EXPECT_FALSE(chart.ui().Command1->isEnabled());
    CloseChart();
}
