/*
 * Tests the report-cards tab of the trainee list. It covers the loading of one trainee's cards
 * into DataGrid2 and the detail boxes, the score in T7 computed from the saved points, sorting by
 * lesson or by exam date, the rebuild, previous and next, and the chart button's checks and
 * handover to ChartForm. OpenCards follows the user's path: the list tab, the trainee made
 * current, then the switch to the cards tab, which loads the cards. Several tests change stored
 * rows behind the form's back, to show that only the rebuild, previous/next or a new opening reads
 * them again. Checks compare grid rows, box texts, captured messages and the globals handed to the
 * chart.
 */
#include <functional>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "TraineeFixture.h"
#include "exams/ChartForm.h"
#include "platform/DataControl.h"
#include "platform/SavedSettings.h"
#include "shell/Module1.h"
#include "trainees/FilterForm.h"
#include "trainees/KaramoozList.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
// Message texts compared exactly, surrounding blanks included.
const QString CardsUnreadable = u" کارنامه هاي اين کارآموز از پايگاه داده خوانده نشد "_s;
const QString CountsUnfit = u" تعداد سوالات و پاسخهاي اين کارنامه قابل نمايش نيست "_s;

// Trainee 3 has two cards, 12 one, 7 none.
class KaramoozCardsTest : public TraineeFixture {
protected:
    // AddCard's arguments are code, lesson, question count, right, wrong and blank answers, then
    // the exam date. Physics is stored before Algebra, which the stored-order checks depend on.
    void SetUp() override {
        TraineeFixture::SetUp();
        AddCard(code(3), u"Physics"_s, 20, 10, 3, 7, u"1403/07/05"_s);
        AddCard(code(3), u"Algebra"_s, 20, 1, 5, 14, u"1403/02/11"_s);
        AddCard(code(12), u"Chemistry"_s, 20, 7, 3, 10, u"1402/11/30"_s);
    }
    // Looks up the national code of the fixture's trainee with that ID, giving 0 when there is
    // none.
    static qint64 code(int id) {
        for (const Trainee &t : Class())
            if (t.id == id)
                return t.code;
        return 0;
    }
    // The list opened and turned to the cards of one trainee, as the list's own steps do.
    void OpenCards(int id) {
        // The list is opened only once, so later calls reuse the same form. Turning to the list
        // tab first makes the switch to the cards tab a real change of tab even when the cards tab
        // was already showing, since setting the current index again emits no change.
        if (!List().IsLoaded())
            OpenList();
        u().SSTab->setCurrentIndex(KaramoozList::ListTab);
        MakeCurrent(id);
        u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
    }
    // Column 1 is read because column 0 holds the trainee's code.
    QStringList Lessons() {
        QAbstractItemModel *model = u().DataGrid2->model();
        QStringList lessons;
        for (int r = 0; r < model->rowCount(); ++r)
            lessons << model->index(r, 1).data().toString();
        return lessons;
    }
    bool CardCommandsOn() { return u().Cmd_ReMake->isEnabled() && u().Cmd_ShowChart->isEnabled(); }
};

// A double click on a row opens tab 2 with that trainee's cards, ordered by lesson although
// Physics was stored first. The first column shows the code and the others carry the field names.
TEST_F(KaramoozCardsTest, DoubleClickLoadsTheTraineesCardsByLesson) {
    OpenList();
    DoubleClickRow(0);
    ASSERT_EQ(u().SSTab->currentIndex(), 2);
    QAbstractItemModel *model = u().DataGrid2->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{u" درس "_s, u"Lesson"_s, u"ExamDate"_s, u"QCount"_s, u"AnswerTime"_s, u"TAnswer"_s, u"FAnswer"_s, u"NAnswer"_s, u"Emtiyaz"_s}));
    EXPECT_EQ(Lessons(), (QStringList{u"Algebra"_s, u"Physics"_s}));
    EXPECT_EQ(model->index(0, 0).data().toString(), u"1295218471"_s);
    EXPECT_TRUE(CardCommandsOn());
    EXPECT_EQ(u().NameBoxL->text(), u"محمدرضا"_s);
    EXPECT_EQ(u().FamilyBoxL->text(), u"ملکی"_s);
    // The boxes follow the current card.
    const std::pair<QLineEdit *, QString> boxes[] = {{u().Text7, u"Algebra"_s}, {u().tdate, u"1403/02/11"_s},
                                                     {u().T1, u"20"_s},        {u().T2, u"1"_s},
                                                     {u().T3, u"5"_s},         {u().T4, u"14"_s},
                                                     {u().T5, u"13.33"_s},     {u().T6, u"05:10"_s}};
    for (const auto &[box, text] : boxes)
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
    EXPECT_EQ(u().T7->text(), u"1"_s);
    // ClickCard moves the current card, and the boxes move with it.
    ClickCard(1);
    EXPECT_EQ(u().Text7->text(), u"Physics"_s);

    // Sorting by exam date, and back by lesson.
    QTest::mouseClick(u().Cmd_ExDate, Qt::LeftButton);
    EXPECT_EQ(Lessons(), (QStringList{u"Algebra"_s, u"Physics"_s}));
    // Biology is stored after the tab was opened, so only the rebuild brings it in; the busy bar
    // is hidden and back at 0 afterwards.
    AddCard(code(3), u"Biology"_s, 20, 1, 1, 18, u"1401/01/01"_s);
    QTest::mouseClick(u().Cmd_ReMake, Qt::LeftButton);
    // The reload runs the same query and does not sort again: rows in stored order.
    EXPECT_EQ(Lessons(), (QStringList{u"Physics"_s, u"Algebra"_s, u"Biology"_s}));
    EXPECT_FALSE(u().PBar2->isVisible());
    EXPECT_EQ(u().PBar2->value(), 0);
    QTest::mouseClick(u().Cmd_ExDate, Qt::LeftButton);
    EXPECT_EQ(Lessons(), (QStringList{u"Biology"_s, u"Algebra"_s, u"Physics"_s}));
    QTest::mouseClick(u().Cmd_D_Name, Qt::LeftButton);
    EXPECT_EQ(Lessons(), (QStringList{u"Algebra"_s, u"Biology"_s, u"Physics"_s}));
}

// With no cards, both card commands are disabled. Clicking no row (-1) then disables the grid and
// blanks the score, and opening a trainee who has cards enables everything again.
TEST_F(KaramoozCardsTest, ATraineeWithoutCardsSwitchesTheGridOffUntilCardsAreLoaded) {
    OpenCards(7);
    EXPECT_EQ(u().DataGrid2->model()->rowCount(), 0);
    EXPECT_FALSE(u().Cmd_ReMake->isEnabled());
    EXPECT_FALSE(u().Cmd_ShowChart->isEnabled());
    ClickCard(-1);
    EXPECT_FALSE(u().DataGrid2->isEnabled());
    EXPECT_EQ(u().T7->text(), QString());
    OpenCards(12);
    EXPECT_TRUE(u().DataGrid2->isEnabled());
    EXPECT_TRUE(CardCommandsOn());
    ClickCard(0);
    EXPECT_EQ(u().T7->text(), u"7"_s);
}

// Score = right × points per correct answer − wrong × points per wrong answer. For example, under
// 2 and 0.5, 10 right and 3 wrong give 20 − 1.5 = 18.5, and 1 right and 5 wrong give 2 − 2.5 =
// −0.5. The texts "2x" and " 1" count as 2 and 1: 8 − 10 = −2. With the settings file removed, the
// score is 0.
TEST_F(KaramoozCardsTest, ScoreOfTheClickedCardUnderTheSavedPoints) {
    struct Case {
        const char *correctPoints, *wrongPoints;
        int right, wrong;
        QString score;
    };
    const Case cases[] = {
        {"1", "0", 10, 3, u"10"_s},    {"2", "0.5", 10, 3, u"18.5"_s}, {"2", "0.5", 1, 5, u"-0.5"_s},
        {"1", "1", 3, 8, u"-5"_s},     {"1.5", "0", 5, 0, u"7.5"_s},   {"2x", " 1", 4, 10, u"-2"_s},
        {nullptr, nullptr, 10, 3, u"0"_s},
    };
    OpenList();
    for (const Case &c : cases) {
        if (c.correctPoints)
            SetPoints(QString::fromLatin1(c.correctPoints), QString::fromLatin1(c.wrongPoints));
        else
            QFile::remove(QDir(SavedSettings::Folder()).filePath(u"Quorvel.ini"_s));
        // Only one card is left in the table, so row 0 is the case's card.
        Exec(u"DELETE FROM Karnameh3"_s);
        AddCard(code(12), u"Chemistry"_s, 20, c.right, c.wrong, 0);
        OpenCards(12);
        ClickCard(0);
        EXPECT_EQ(u().T7->text(), c.score) << c.right << " " << c.wrong;
        EXPECT_TRUE(u().DataGrid2->isEnabled());
    }
}

// The score box is the score of the card whose boxes are shown, however that card came to be shown,
// under the points saved when it is shown.
TEST_F(KaramoozCardsTest, TheScoreIsThatOfTheCardShown) {
    // Each step checks that T7 matches the card whose lesson is shown. The rebuild reads Physics'
    // new count of 4 right: 4 × 2 − 3 × 0.5 = 6.5. Points saved later are read when the next card
    // is shown: Algebra's 1 right under 1 and 0 gives 1. Trainee 12's 7 right then give 7.
    SetPoints(u"2"_s, u"0.5"_s);
    // Physics: 10 right, 3 wrong; Algebra: 1 right, 5 wrong; stored Physics first.
    const struct {
        const char *step;
        std::function<void()> act;
        QString lesson, score;
    } steps[] = {
        {"the tab opened", [&] { OpenCards(3); }, u"Algebra"_s, u"-0.5"_s},
        {"a click", [&] { ClickCard(1); }, u"Physics"_s, u"18.5"_s},
        {"the date sort", [&] { QTest::mouseClick(u().Cmd_ExDate, Qt::LeftButton); }, u"Algebra"_s, u"-0.5"_s},
        {"an arrow key", [&] { QTest::keyClick(u().DataGrid2, Qt::Key_Down); }, u"Physics"_s, u"18.5"_s},
        {"the lesson sort", [&] { QTest::mouseClick(u().Cmd_D_Name, Qt::LeftButton); }, u"Algebra"_s, u"-0.5"_s},
        {"the rebuild, with counts another workstation changed",
         [&] {
             Exec(u"UPDATE Karnameh3 SET TAnswer=4 WHERE Lesson='Physics'"_s);
             QTest::mouseClick(u().Cmd_ReMake, Qt::LeftButton);
         },
         u"Physics"_s, u"6.5"_s},
        {"an arrow key under new points",
         [&] {
             SetPoints(u"1"_s, u"0"_s);
             QTest::keyClick(u().DataGrid2, Qt::Key_Down);
         },
         u"Algebra"_s, u"1"_s},
        {"back to the list", [&] { u().SSTab->setCurrentIndex(KaramoozList::ListTab); }, u"Algebra"_s, u"1"_s},
        {"the cards of a trainee without any", [&] { OpenCards(7); }, QString(), QString()},
        {"the cards of another trainee", [&] { OpenCards(12); }, u"Chemistry"_s, u"7"_s},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(u().Text7->text(), s.lesson);
        EXPECT_EQ(u().T7->text(), s.score);
    }
}

TEST_F(KaramoozCardsTest, PreviousAndNextStayAtTheEndsAndReloadTheCards) {
    // cmdnext must be enabled, or the cases would test nothing.
    UnlockedFlag = 1;
    OpenList();
    ASSERT_TRUE(u().cmdnext->isEnabled());
    struct Case {
        int from;
        QPushButton *button;
        int to;
        QStringList lessons;
        QString score; // of the first card, the one shown
    };
    // From these cases, trainee 3 is first, 12 last and 7 between them. At either end the button
    // stays on the same trainee but still reloads, which is why the Late card appears for trainee
    // 12.
    const Case cases[] = {
        {12, u().cmdnext, 12, {u"Chemistry"_s, u"Late"_s}, u"7"_s},
        {3, u().cmdback, 3, {u"Algebra"_s, u"Physics"_s}, u"1"_s},
        {3, u().cmdnext, 7, {}, {}},
        {12, u().cmdback, 7, {}, {}},
    };
    for (const Case &c : cases) {
        OpenCards(c.from);
        ClickCard(0);
        // A card stored since the tab was opened shows only through the reload.
        if (c.from == 12)
            AddCard(code(12), u"Late"_s, 20, 1, 1, 18);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(CurrentId(), c.to) << c.from << " " << c.button->objectName().toStdString();
        EXPECT_EQ(Lessons(), c.lessons) << c.from;
        EXPECT_EQ(u().T7->text(), c.score) << c.from;
        EXPECT_EQ(CardCommandsOn(), !c.lessons.isEmpty());
        // The Late card is removed so that later cases start from the fixture's cards.
        Exec(u"DELETE FROM Karnameh3 WHERE Lesson='Late'"_s);
    }
}

TEST_F(KaramoozCardsTest, ChartOpensWithTheChosenCardAndItsOwnDate) {
    // An earlier value is set first, so that the chart's date can only come from the chosen card.
    ReportExamDate = u"1399/01/01"_s; // an earlier exam's
    OpenCards(3);
    ClickCard(1);
    QString date, trainee, lesson;
    QStringList counts;
    // The callback runs while the chart is shown and copies its labels for the checks that follow.
    modal.On(u"ChartForm"_s, [&](QDialog &) {
        auto &chart = Forms::Get<ChartForm>().ui();
        date = chart.Date_Lable->text();
        trainee = chart.K_Lable->text();
        lesson = chart.K_Dars->text();
        counts = {chart.T1->text(), chart.T2->text(), chart.T3->text(), chart.T4->text(), chart.T5->text(),
                  chart.T6->text(), chart.T7->text()};
    });
    QTest::mouseClick(u().Cmd_ShowChart, Qt::LeftButton);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(modal.opened.back(), u"ChartForm"_s);
    EXPECT_EQ(date, u"1403/07/05"_s);
    EXPECT_EQ(trainee, u"محمدرضا  ملکی"_s);
    EXPECT_EQ(lesson, u"Physics"_s);
    EXPECT_EQ(counts, (QStringList{u"20"_s, u"10"_s, u"3"_s, u"7"_s, u"13.33"_s, u"05:10"_s, u"10"_s}));
    EXPECT_FALSE(u().PBar2->isVisible());
}

// After trainee 3's cards are deleted elsewhere, the rebuild shows none but leaves the chart
// button enabled. Clicking it runs the busy bar to 100, shows a style-0 message with no title,
// opens no chart, and clears the lesson name and counts left from the earlier card.
TEST_F(KaramoozCardsTest, ChartWithoutACardShownIsRefusedAfterTheAnimation) {
    OpenCards(3);
    ClickCard(1);
    // Another workstation's cards gone, the rebuild shows none; the chart button stays as it was.
    Exec(u"DELETE FROM Karnameh3 WHERE KID=?"_s, {code(3)});
    QTest::mouseClick(u().Cmd_ReMake, Qt::LeftButton);
    EXPECT_EQ(u().Text7->text(), QString());
    EXPECT_EQ(u().T7->text(), QString());
    ASSERT_TRUE(u().Cmd_ShowChart->isEnabled());
    // LoopIndex is emptied so that 100 can only come from this click.
    LoopIndex = QVariant();
    QTest::mouseClick(u().Cmd_ShowChart, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, u" دوره مورد نظر را انتخاب کن  "_s);
    EXPECT_EQ(msgs.Last().style, 0);
    EXPECT_FALSE(msgs.Last().titleGiven);
    EXPECT_EQ(LoopIndex.toInt(), 100);
    EXPECT_FALSE(u().PBar2->isVisible());
    EXPECT_EQ(u().PBar2->value(), 0);
    EXPECT_TRUE(std::find(modal.opened.begin(), modal.opened.end(), u"ChartForm"_s) == modal.opened.end());
    // Nothing of an earlier card is left for the chart.
    EXPECT_EQ(CurrentLessonName, QString());
    EXPECT_EQ(QuestionCount, 0);
    EXPECT_EQ(BlankCount, 0);
}

// Whatever the chart refuses, the bar has run first.
TEST_F(KaramoozCardsTest, TheBusyBarRunsBeforeTheChartsChecks) {
    const struct {
        QVariant count;
        bool shown;
        QString message;
    } cases[] = {
        {20, false, u" دوره مورد نظر را انتخاب کن  "_s},
        {300, true, CountsUnfit},
    };
    // The check is queued before the click and runs while the click is still being handled; a
    // visible bar with no message yet proves that the bar runs first. For the first case the card
    // is deleted and rebuilt away, so no card is shown.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Exec(u"DELETE FROM Karnameh3"_s);
        AddCard(code(12), u"Chemistry"_s, c.count, 7, 3, 10);
        OpenCards(12);
        ClickCard(0);
        if (!c.shown) {
            Exec(u"DELETE FROM Karnameh3"_s);
            QTest::mouseClick(u().Cmd_ReMake, Qt::LeftButton);
        }
        msgs.Clear();
        bool barFirst = false;
        const QObject scope; // the check goes with this pass of the loop
        QTimer::singleShot(0, &scope, [&] { barFirst = u().PBar2->isVisible() && msgs.calls.empty(); });
        QTest::mouseClick(u().Cmd_ShowChart, Qt::LeftButton);
        EXPECT_TRUE(barFirst);
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, c.message);
        EXPECT_FALSE(u().PBar2->isVisible());
    }
}

// Under 0.5 points per right answer, 5, 7, 3 and 9 right give 2.5, 3.5, 1.5 and 4.5, handed over
// as 2, 4, 2 and 4: each half rounds to the even neighbour.
TEST_F(KaramoozCardsTest, TheScoreHandedToTheChartRoundsHalvesToEven) {
    SetPoints(u"0.5"_s, u"0"_s);
    const std::pair<int, int> cases[] = {{5, 2}, {7, 4}, {3, 2}, {9, 4}};
    for (const auto &[right, handed] : cases) {
        Exec(u"DELETE FROM Karnameh3"_s);
        AddCard(code(12), u"Chemistry"_s, 20, right, 0, 20 - right);
        OpenCards(12);
        ClickCard(0);
        // Loaded beforehand, the chart does not recompute on showing: what the list handed over stays.
        Forms::Get<ChartForm>().Load();
        int16_t seen = -1;
        modal.On(u"ChartForm"_s, [&](QDialog &) { seen = ExamScore; });
        QTest::mouseClick(u().Cmd_ShowChart, Qt::LeftButton);
        EXPECT_EQ(seen, handed) << right;
        // Unloading lets the next case load the chart afresh before showing it.
        Forms::Get<ChartForm>().Unload();
    }
}

// A missing question count and a count of 300, past a byte's 255, are both refused at the chart
// button with style 48, and no chart opens.
TEST_F(KaramoozCardsTest, CountsThatAByteCannotHoldAreToldAtTheChart) {
    for (const QVariant &count : {QVariant(), QVariant(300)}) {
        Exec(u"DELETE FROM Karnameh3"_s);
        AddCard(code(12), u"Chemistry"_s, count, 7, 3, 10);
        OpenCards(12);
        ClickCard(0);
        msgs.Clear();
        QTest::mouseClick(u().Cmd_ShowChart, Qt::LeftButton);
        ASSERT_EQ(msgs.calls.size(), 1u) << count.toInt();
        EXPECT_EQ(msgs.Last().text, CountsUnfit);
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_TRUE(modal.opened.back() != u"ChartForm"_s);
    }
}

// A code search that found nobody leaves no trainee current: the cards tab then shows no one's cards.
TEST_F(KaramoozCardsTest, WithNoTraineeCurrentTheCardsTabShowsNoCards) {
    // A code of 999 finds nobody, which leaves no current trainee. Turning to the cards tab then
    // shows no name, no cards and no lesson, and the card commands are off.
    OpenCards(3);
    ASSERT_EQ(Lessons().size(), 2);
    u().SSTab->setCurrentIndex(KaramoozList::ListTab);
    FilterForm::ShowFor(List().Adodc1, u().SSTab);
    auto &search = Forms::Get<FilterForm>();
    search.ui().T1->setText(u"999"_s);
    QTest::mouseClick(search.ui().cmd_find, Qt::LeftButton);
    QTest::mouseClick(search.ui().Cmd_Cancel, Qt::LeftButton);
    ASSERT_EQ(CurrentId(), -1);
    u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
    EXPECT_EQ(u().NameBoxL->text(), QString());
    EXPECT_EQ(Lessons(), QStringList());
    EXPECT_EQ(u().Text7->text(), QString());
    EXPECT_FALSE(CardCommandsOn());
}

// Exams store their date with the weekday: the box and the grid show it whole.
TEST_F(KaramoozCardsTest, TheExamDateIsShownWhole) {
    const QString date = u"چهارشنبه  12  دي  1403"_s;
    Exec(u"UPDATE Karnameh3 SET ExamDate=?"_s, {date});
    OpenCards(3);
    // Events are processed first so the boxes and the grid have their laid-out sizes; the text
    // plus an 8-pixel margin must fit the box and grid column 2.
    ProcessEvents();
    ASSERT_EQ(u().tdate->text(), date);
    EXPECT_LE(u().tdate->fontMetrics().horizontalAdvance(date) + 8, u().tdate->width());
    QTableView *grid = u().DataGrid2;
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(date) + 8, grid->columnWidth(2));
}

// Exams store their date as weekday, day, month name and year: the date sort orders the days these
// name, across a year's end; texts that name no day come after them, in text order.
TEST_F(KaramoozCardsTest, TheDateSortOrdersTheDaysTheDatesName) {
    // After sorting, dated cards come first, ordered by the day they name, with the last month of
    // one year before the first month of the next. Null, empty, a day past its month and a text
    // naming no day follow in that order. The first card after sorting becomes the shown one.
    Exec(u"DELETE FROM Karnameh3"_s);
    const std::pair<const char *, QVariant> stored[] = {
        {"Dey 10", u"يکشنبه  10  دي  1402"_s},
        {"no such day", u"31  مهر  1402"_s},
        {"Farvardin 21", u"سه شنبه  21  فروردين  1403"_s},
        {"Dey 4", u"دوشنبه  4  دي  1402"_s},
        {"unknown", u"نامعلوم"_s},
        {"Farvardin 1", u"چهارشنبه  1  فروردين  1403"_s},
        {"the year before", u"دوشنبه  29  اسفند  1401"_s},
        {"empty", u""_s},
        {"Esfand 29", u"سه شنبه  29  اسفند  1402"_s},
        {"none", QVariant()},
    };
    for (const auto &[lesson, date] : stored) {
        AddCard(code(3), QString::fromLatin1(lesson), 20, 1, 1, 18);
        Exec(u"UPDATE Karnameh3 SET ExamDate=? WHERE Lesson=?"_s, {date, QString::fromLatin1(lesson)});
    }
    OpenCards(3);
    const QStringList byDay = {u"the year before"_s, u"Dey 4"_s, u"Dey 10"_s,
                               u"Esfand 29"_s,       u"Farvardin 1"_s,      u"Farvardin 21"_s,
                               u"none"_s,            u"empty"_s,            u"no such day"_s,
                               u"unknown"_s};
    QTest::mouseClick(u().Cmd_ExDate, Qt::LeftButton);
    EXPECT_EQ(Lessons(), byDay);
    EXPECT_EQ(u().Text7->text(), u"the year before"_s);
    // A rebuild gives the stored order; the sort orders the days again.
    QTest::mouseClick(u().Cmd_ReMake, Qt::LeftButton);
    // A rebuild returns the stored order, with Dey 10 first.
    ASSERT_EQ(Lessons().first(), u"Dey 10"_s);
    QTest::mouseClick(u().Cmd_ExDate, Qt::LeftButton);
    EXPECT_EQ(Lessons(), byDay);
    // Nothing stored changed.
    EXPECT_EQ(Scalar(u"SELECT ExamDate FROM Karnameh3 WHERE Lesson='Dey 10'"_s).toString(),
              u"يکشنبه  10  دي  1402"_s);
}

// With the report cards switched off, a code search shows the trainee in the list, not his cards.
TEST_F(KaramoozCardsTest, ACodeSearchKeepsSwitchedOffCardsClosed) {
    // With the switch at 0, a found code stays on tab 0 and no cards are loaded; at -1, it turns
    // to tab 2 with trainee 12's card.
    for (const int access : {0, -1}) {
        SCOPED_TRACE(access);
        SetSwitch(access);
        OpenList();
        FilterForm::ShowFor(List().Adodc1, u().SSTab);
        auto &search = Forms::Get<FilterForm>();
        search.ui().T1->setText(QString::number(code(12)));
        QTest::mouseClick(search.ui().cmd_find, Qt::LeftButton);
        search.Hide();
        EXPECT_TRUE(msgs.calls.empty());
        EXPECT_EQ(CurrentId(), 12);
        EXPECT_EQ(u().SSTab->currentIndex(), access == 0 ? 0 : 2);
        EXPECT_EQ(Lessons(), access == 0 ? QStringList() : QStringList{u"Chemistry"_s});
        List().Command5_Click();
    }
}

// A stored code that is not a number must load no card, show no message and leave the card
// commands off.
TEST_F(KaramoozCardsTest, ANationalCodeThatIsNoNumberFindsNoCard) {
    Exec(u"UPDATE Karamooz3 SET codemeli='12 OR 1=1' WHERE ID=7"_s);
    OpenCards(7);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(u().DataGrid2->model()->rowCount(), 0);
    EXPECT_FALSE(CardCommandsOn());
}

// Without the card table, opening the tab shows CardsUnreadable once and leaves the card commands
// off.
TEST_F(KaramoozCardsTest, AnUnreadableCardTableIsTold) {
    Exec(u"DROP TABLE Karnameh3"_s);
    OpenCards(3);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, CardsUnreadable);
    EXPECT_FALSE(CardCommandsOn());
}

} // namespace
