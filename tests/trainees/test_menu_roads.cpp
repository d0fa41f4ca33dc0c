// The second half of the program as a user walks it from the main menu: the trainee list, the search
// by national code, the report cards and their chart, back to the menu; then the bank window, the
// browse window and the question viewer, back to the menu again, and the exam set-up after them.
// Nothing may be left behind, on screen or in the shared state.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "support/Fixture.h"
#include "exams/ChartForm.h"
#include "exams/ExamForm.h"
#include "platform/Form.h"
#include "questions/QuestionForm.h"
#include "questions/frmq2.h"
#include "questions/frmq3.h"
#include "shell/MainForm.h"
#include "shell/Module1.h"
#include "shell/SharedDatabase.h"
#include "trainees/FilterForm.h"
#include "trainees/KaramoozList.h"

using namespace Module1;

namespace {
// The window titles the tests expect, compared whole, spaces and angle marks included.
const QString ListCaption = QStringLiteral("  <  کارآموزان  >");
const QString ChartCaption = QStringLiteral("  <  نمودار کارنامه  >");
const QString ViewerCaption = QStringLiteral("مشاهده سوالات");

// Each test starts from a database made afresh in SetUp, so the rows the queries below read are
// the ones MakeDatabase writes.
class MenuRoads : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        MakeDatabase();
    }
    MainForm &menu() { return Forms::Get<MainForm>(); }
    // The windows on screen, by name, in one text so that a failure reads well.
    static std::string shown() {
        // Only visible top-level windows are counted, and their names are sorted so that
        // "MainForm, QuestionForm" does not depend on the order Qt keeps them in; a window that
        // still exists but is hidden is left out.
        QStringList names;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << w->objectName();
        names.sort();
        return names.join(", ").toStdString();
    }
    // The click goes to the viewport, the part of a table view that receives mouse events, at the
    // centre of the cell's rectangle.
    static void clickRow(QTableView *grid, int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(MenuRoads, TraineeListSearchReportCardChartAndBackToTheMenu) {
    // Expected values are read from the fresh database for trainee ID 2: the national code to
    // search by, the name as first and family name joined by two spaces, and the lesson of the
    // first card in rowid order, which must exist.
    const qint64 code = Scalar("SELECT codemeli FROM Karamooz3 WHERE ID=2").toLongLong();
    const QString name = Scalar("SELECT Name || '  ' || Family FROM Karamooz3 WHERE ID=2").toString();
    const QString lesson = Scalar("SELECT Lesson FROM Karnameh3 WHERE KID=? ORDER BY rowid", {code}).toString();
    ASSERT_FALSE(lesson.isEmpty());

    // The handlers registered here drive each dialog once it is shown; the flags let the list's
    // handler assert that the nested search and chart really ran before it goes on.
    bool charted = false, searched = false;
    modal.On("FilterForm", [&](QDialog &) {
        searched = true;
        auto &f = Forms::Get<FilterForm>().ui();
        // The search types trainee 2's code, finds, and then cancels its own dialog; the list's
        // handler then expects the cards tab to show trainee 2.
        f.T1->setText(QString::number(code));
        QTest::mouseClick(f.cmd_find, Qt::LeftButton);
        QTest::mouseClick(f.Cmd_Cancel, Qt::LeftButton);
    });
    modal.On("ChartForm", [&](QDialog &dialog) {
        charted = true;
        auto &c = Forms::Get<ChartForm>().ui();
        // The chart is checked against the values read above, the joined name and the first card's
        // lesson, and T1 is expected to read 20; Cmd_End then closes it.
        EXPECT_EQ(dialog.windowTitle(), ChartCaption);
        EXPECT_EQ(c.K_Lable->text(), name);
        EXPECT_EQ(c.K_Dars->text(), lesson);
        EXPECT_EQ(c.T1->text(), "20");
        EXPECT_FALSE(c.Command1->isEnabled()) << "a stored card has no answers to review";
        QTest::mouseClick(c.Cmd_End, Qt::LeftButton);
    });
    modal.On("KaramoozList", [&](QDialog &dialog) {
        KaramoozList &list = Forms::Get<KaramoozList>();
        auto &u = list.ui();
        EXPECT_EQ(dialog.windowTitle(), ListCaption);
        // The menu is unloaded for as long as the list is open; the checks after Command4 expect
        // it loaded and on screen again.
        EXPECT_FALSE(menu().IsLoaded()) << "the list takes the menu's place";
        EXPECT_EQ(dialog.focusWidget(), u.DataGrid1) << "the arrows step through the trainees";
        QTest::mouseClick(u.Cmd_Search, Qt::LeftButton);
        ASSERT_TRUE(searched);
        EXPECT_EQ(u.SSTab->currentIndex(), int(KaramoozList::CardsTab));
        EXPECT_EQ(u.NameBoxL->text(), Scalar("SELECT Name FROM Karamooz3 WHERE ID=2").toString());
        // Clicking row 0, column 1 of the cards grid selects the first card, which must put the
        // same first-by-rowid lesson into Text7.
        clickRow(u.DataGrid2, 0, 1);
        EXPECT_EQ(u.Text7->text(), lesson);
        QTest::mouseClick(u.Cmd_ShowChart, Qt::LeftButton);
        ASSERT_TRUE(charted);
        // Once the chart has closed, the shared question count and lesson name must be back to 0
        // and empty, and only the list may be on screen.
        EXPECT_EQ(QuestionCount, 0) << "the chart's close clears what it was shown";
        EXPECT_EQ(CurrentLessonName, QString());
        EXPECT_EQ(shown(), "KaramoozList");
        QTest::mouseClick(u.Command4, Qt::LeftButton);
    });

    menu().Show();
    QTest::mouseClick(menu().ui().IMAGE23, Qt::LeftButton);
    // Dialogs are recorded in the order they opened: the list first, then the search and the chart
    // from inside it.
    EXPECT_EQ(modal.opened, (std::vector<QString>{"KaramoozList", "FilterForm", "ChartForm"}));
    ASSERT_TRUE(menu().IsLoaded());
    EXPECT_EQ(shown(), "MainForm");
    EXPECT_EQ(menu().ui().Comboclase->currentIndex(), 2) << "the menu loads afresh";
    // No message box may have been raised anywhere on this road.
    EXPECT_TRUE(msgs.calls.empty());
}

TEST_F(MenuRoads, BankWindowBrowseWindowAndViewerBackToTheMenuThenAFreshExamSetUp) {
    // The question table is named by SharedDatabase for this lesson; its first two questions by ID
    // are what the viewer must show first and after one step.
    const QString lesson = QStringLiteral("مبانی کامپیوتر");
    const QString table = SharedDatabase::QuestionTableName(lesson);
    const QStringList firstTwo = {
        Scalar(QStringLiteral("SELECT Question FROM \"%1\" ORDER BY ID LIMIT 1").arg(table)).toString(),
        Scalar(QStringLiteral("SELECT Question FROM \"%1\" ORDER BY ID LIMIT 1 OFFSET 1").arg(table)).toString()};

    // This handler only checks the bank window and does not close it itself.
    modal.On("QuestionForm", [&](QDialog &) {
        QComboBox *lessons = Forms::Get<QuestionForm>().ui().DarsCombo;
        EXPECT_EQ(lessons->currentIndex(), 0) << "the bank window starts on its first lesson";
        EXPECT_EQ(shown(), "MainForm, QuestionForm");
    });
    bool viewed = false;
    modal.On("frmq3", [&](QDialog &dialog) {
        viewed = true;
        auto &v = Forms::Get<frmq3>().ui();
        EXPECT_EQ(dialog.windowTitle(), ViewerCaption);
        EXPECT_EQ(shown(), "MainForm, frmq3") << "the viewer takes the browse window's place";
        EXPECT_EQ(v.DarsBox->text(), lesson);
        EXPECT_EQ(v.tq->toPlainText(), firstTwo[0]);
        QTest::mouseClick(v.cmdnext, Qt::LeftButton);
        EXPECT_EQ(v.tq->toPlainText(), firstTwo[1]);
    });

    menu().Show();
    QTest::mouseClick(menu().ui().Image21, Qt::LeftButton);
    // After the click the bank window must be unloaded and only the menu left on screen.
    EXPECT_FALSE(Forms::Get<QuestionForm>().IsLoaded());
    EXPECT_EQ(shown(), "MainForm");

    // No handler is registered for the browse window; the test drives it directly once it is
    // visible after the click.
    QTest::mouseClick(menu().ui().Image2, Qt::LeftButton);
    frmq2 &browse = Forms::Get<frmq2>();
    auto &b = browse.ui();
    ASSERT_TRUE(browse.Widget()->isVisible());
    QComboBox *combo = b.DarsCombo;
    const int at = combo->findText(lesson);
    ASSERT_GE(at, 0);
    combo->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test emits it to run the window's reaction to a chosen lesson.
    emit combo->activated(at);
    ProcessEvents();
    EXPECT_EQ(CurrentLessonName, lesson);

    // The menu's entry pressed again while the browse window is open brings it forward as it stands.
    ASSERT_TRUE(Activate(menu().Widget()));
    QTest::mouseClick(menu().ui().Image2, Qt::LeftButton);
    // Activation arrives through the event loop, so the test waits for it instead of checking at
    // once; the combo must still hold the lesson chosen before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == browse.Widget(); }));
    EXPECT_EQ(combo->currentText(), lesson);
    const QRect cell = b.DataGrid1->visualRect(b.DataGrid1->model()->index(0, 0));
    // A click selects the first row and a double-click on the same cell is expected to make cmdq3
    // visible; pressing it opens the viewer in the browse window's place.
    QTest::mouseClick(b.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(b.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(b.cmdq3->isVisible());
    QTest::mouseClick(b.cmdq3, Qt::LeftButton);

    ASSERT_TRUE(viewed);
    // After the viewer closes, neither it nor the browse window remains, only the menu.
    EXPECT_FALSE(browse.IsLoaded());
    EXPECT_EQ(shown(), "MainForm");

    // The exam road taken next starts from its own values, not from the lesson the browse window held.
    SaveSetting("Qusetion_Count", "12");
    SaveSetting("Answer_Time", "30");
    bool setUp = false;
    modal.On("ExamForm", [&](QDialog &) {
        setUp = true;
        auto &e = Forms::Get<ExamForm>().ui();
        EXPECT_EQ(e.DarsCombo->currentText(), QString());
        EXPECT_EQ(e.Text2->text(), "12");
        EXPECT_EQ(e.Text4->text(), "6");
        EXPECT_EQ(e.Text5->text(), QString());
        EXPECT_EQ(CurrentLessonName, QString());
        EXPECT_EQ(QuestionCount, 12);
    });
    QTest::mouseClick(menu().ui().Image22, Qt::LeftButton);
    EXPECT_TRUE(setUp);
    EXPECT_EQ(shown(), "MainForm");
    EXPECT_TRUE(msgs.calls.empty());
}
} // namespace
