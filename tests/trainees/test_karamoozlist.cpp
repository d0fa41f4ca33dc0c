/*
 * Tests the trainee list form of one class, KaramoozList, through the shared TraineeFixture. Each
 * test opens the list with OpenList, then reads its widgets through u() and its grid through
 * GridIds and CurrentId, or presses its buttons with QTest. Data and failures are set up
 * beforehand: rows are written with Exec, tables are dropped or renamed, pages are damaged through
 * StorageFaults, or the file is held with a FileLock. Messages shown to the user land in
 * msgs.calls and opened dialogs in modal.opened, so each test checks both the form's state and
 * what it told the user. The fixture's class, as these tests expect it, holds trainees 3, 7 and
 * 12.
 */
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "StorageFaults.h"
#include "TraineeFixture.h"
#include "platform/DataControl.h"
#include "shell/MainForm.h"
#include "shell/Module1.h"
#include "trainees/KaramoozList.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
// The exact texts the tests expect in the message box when a read fails; they are compared whole,
// so their spaces count.
const QString SettingsUnreadable = u" تنظيمات برنامه از پايگاه داده خوانده نشد "_s;
const QString TraineesUnreadable = u" فهرست کارآموزان اين کلاس از پايگاه داده خوانده نشد "_s;

class KaramoozListTest : public TraineeFixture {
protected:
    // Gathers the eight commands that need a trainee in a fixed order, so one vector comparison
    // checks them all; the last entry is whether the cards tab may be chosen.
    std::vector<bool> ListCommandsEnabled() {
        return {u().Button1->isEnabled(), u().Button2->isEnabled(),   u().Button3->isEnabled(),
                u().Button4->isEnabled(), u().Cmd_Refresh->isEnabled(), u().Cmd_Print->isEnabled(),
                u().Cmd_Search->isEnabled(), u().SSTab->isTabEnabled(KaramoozList::CardsTab)};
    }
};

// Opens with the list tab current and the first row by ID (3) current, its name and family copied
// into the boxes.
TEST_F(KaramoozListTest, OpensOnTheWholeClassInIdOrderWithItsCaptions) {
    OpenList();
    EXPECT_EQ(List().Widget()->windowTitle(), u"  <  کارآموزان  >"_s);
    EXPECT_EQ(u().SSTab->tabText(0), u" ليست کارآموزان"_s);
    EXPECT_EQ(u().SSTab->tabText(1), u" مشخصات کارآموز"_s);
    EXPECT_EQ(u().SSTab->tabText(2), u" کارنامه ي کارآموز"_s);
    EXPECT_EQ(u().Cmd_Refresh->text(), u" بازسازي ليست "_s);
    EXPECT_EQ(u().Cmd_Search->text(), u" جستجوي کار آموز "_s);
    EXPECT_EQ(u().Cmd_Print->text(), u" چاپ ليست کار آموزان "_s);
    EXPECT_EQ(u().Command5->text(), u"برگشت به منوي اصلي"_s);
    EXPECT_EQ(u().Button1->text(), u" ابتدا "_s);
    EXPECT_EQ(u().Button4->text(), u" انتها "_s);

    EXPECT_EQ(u().lblsal->text(), u"90-1389"_s);
    EXPECT_EQ(u().lblclase->text(), u"سوم"_s);
    EXPECT_EQ(u().CountLAB->text(), u"3"_s);
    EXPECT_EQ(u().SSTab->currentIndex(), 0);
    EXPECT_EQ(GridIds(), (QList<int>{3, 7, 12}));
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(u().NameBoxL->text(), u"محمدرضا"_s);
    EXPECT_EQ(u().FamilyBoxL->text(), u"ملکی"_s);
    // All eight are on because the class has rows.
    EXPECT_EQ(ListCommandsEnabled(), std::vector<bool>(8, true));
    // The particulars tab is never reachable; the card steps stay off while the flag is clear.
    EXPECT_FALSE(u().SSTab->isTabVisible(KaramoozList::ParticularsTab));
    EXPECT_FALSE(u().SSTab->isTabEnabled(KaramoozList::ParticularsTab));
    EXPECT_FALSE(u().cmdback->isEnabled());
    EXPECT_FALSE(u().cmdnext->isEnabled());
    EXPECT_FALSE(u().PBar1->isVisible());
}

// Rows 40 and 41 come after the fixture's three in ID order, so they are grid rows 3 and 4; row 41
// has a NULL date and shows an empty cell.
TEST_F(KaramoozListTest, GridShowsTheDesignedColumnsAndTheRegistrationDateInPersian) {
    // A date stored as text by someone else is shown as it is.
    Exec(u"INSERT INTO Karamooz3 (ID, Name, Sabtdate) VALUES (40, 'x', '1393/07/05'), (41, 'y', NULL)"_s);
    OpenList();
    QAbstractItemModel *model = u().DataGrid1->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{u"ID"_s, u"Jensiyat"_s, u"Name"_s, u"Family"_s, u"FName"_s, u"ShSh"_s, u"BirthDate"_s, u"Madrak"_s, u"Tel"_s, u"Address"_s, u"Pic"_s, u"SabtDate"_s}));
    // Columns by caption: the family, the particular shown under "Tel" and the registration date.
    EXPECT_EQ(model->index(2, 3).data().toString(), u"احمدی"_s);
    EXPECT_EQ(model->index(2, 8).data().toString(), u"03132245117"_s);
    EXPECT_EQ(model->index(2, 11).data().toString(), u"1403/06/04"_s);
    EXPECT_EQ(model->index(0, 11).data().toString(), u"1403/01/01"_s);
    EXPECT_EQ(model->index(1, 11).data().toString(), u"1402/07/01"_s);
    EXPECT_EQ(model->index(3, 11).data().toString(), u"1393/07/05"_s);
    EXPECT_EQ(model->index(4, 11).data().toString(), QString());
}

// With no rows the count reads 0 and every command that needs a trainee is off.
TEST_F(KaramoozListTest, AnEmptyClassOpensWithItsCommandsAndTheCardsOff) {
    Exec(u"DELETE FROM Karamooz3"_s);
    OpenList();
    EXPECT_EQ(u().CountLAB->text(), u"0"_s);
    EXPECT_EQ(u().DataGrid1->model()->rowCount(), 0);
    EXPECT_EQ(ListCommandsEnabled(), std::vector<bool>(8, false));
    // The sort buttons stay usable and do nothing visible.
    EXPECT_TRUE(u().Cmd_Name->isEnabled());
    // Sorting and double-clicking an empty grid must neither move off the list tab nor raise a
    // message.
    QTest::mouseClick(u().Cmd_Name, Qt::LeftButton);
    List().DataGrid1_DblClick();
    EXPECT_EQ(u().SSTab->currentIndex(), 0);
    EXPECT_TRUE(msgs.calls.empty());
}

TEST_F(KaramoozListTest, SortButtonsOrderTheList) {
    OpenList();
    // The cases run in turn, so each sort starts from the order the one before left; Cmd_Radif
    // brings back ID order.
    const std::pair<QPushButton *, QList<int>> cases[] = {
        {u().Cmd_Name, {12, 3, 7}},   // زهرا, محمدرضا, نرگس
        {u().Cmd_Family, {12, 7, 3}}, // احمدی, توکلی, ملکی
        {u().Cmd_ShSh, {3, 7, 12}},   // 1003, 1007, 1012
        {u().Cmd_Radif, {3, 7, 12}},
    };
    for (const auto &[button, ids] : cases) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(GridIds(), ids) << button->objectName().toStdString();
    }
}

TEST_F(KaramoozListTest, ToolBarMovesAndStaysAtTheEnds) {
    OpenList();
    struct Case {
        int from, button, to;
    };
    // Each case is the current ID before, the tool bar button and the ID expected after. Button 1
    // goes to the first row, 2 back, 3 on and 4 to the last; at an end, 2 and 3 stay put, as in
    // {3, 2, 3} and {12, 3, 12}. Button 5 does not move, so 7 stays.
    const Case cases[] = {{3, 2, 3}, {12, 3, 12}, {3, 3, 7}, {12, 2, 7}, {7, 1, 3}, {7, 4, 12}, {7, 5, 7}};
    for (const Case &c : cases) {
        MakeCurrent(c.from);
        List().Toolbar1_ButtonClick(c.button);
        EXPECT_EQ(CurrentId(), c.to) << "from " << c.from << " button " << c.button;
    }
    // Through the tool bar itself; the grid follows.
    MakeCurrent(3);
    // A real click on the button's widget: the current trainee moves from 3 to 7 and the grid's
    // current row follows to row 1.
    QTest::mouseClick(u().Toolbar1->widgetForAction(u().Button3), Qt::LeftButton);
    EXPECT_EQ(CurrentId(), 7);
    EXPECT_EQ(u().DataGrid1->currentIndex().row(), 1);
}

TEST_F(KaramoozListTest, DoubleClickOpensTheCardsOnlyWithTheSwitchOn) {
    // A switch of 0 disables the cards tab at opening. Only -1 turns a double-click into a move to
    // the cards tab (index 2); 1 leaves the list tab current. Each pass still makes the clicked
    // row (ID 7) current.
    for (const int access : {0, 1, -1}) {
        if (access == 1) {
            // Our files refuse a 1; a settings row written by another program may hold one.
            Exec(u"DROP TABLE setting"_s);
            Exec(u"CREATE TABLE setting (karnameh INTEGER, passedit TEXT)"_s);
            Exec(u"INSERT INTO setting VALUES (1, '')"_s);
        } else {
            SetSwitch(access);
        }
        OpenList();
        // Only 0 switches the tab off at opening.
        EXPECT_EQ(u().SSTab->isTabEnabled(KaramoozList::CardsTab), access != 0) << access;
        DoubleClickRow(1);
        EXPECT_EQ(CurrentId(), 7) << access;
        EXPECT_EQ(u().SSTab->currentIndex(), access == -1 ? 2 : 0) << access;
        // Closes the list so the next pass opens it afresh under the new switch.
        List().Command5_Click();
    }
}

TEST_F(KaramoozListTest, ReturningToTheListEnablesTheCardsWhateverTheSwitch) {
    SetSwitch(0);
    OpenList();
    ASSERT_FALSE(u().SSTab->isTabEnabled(KaramoozList::CardsTab));
    // As the search does when it finds a trainee by code.
    u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
    u().SSTab->setCurrentIndex(KaramoozList::ListTab);
    EXPECT_TRUE(u().SSTab->isTabEnabled(KaramoozList::CardsTab));
}

TEST_F(KaramoozListTest, ReturningToTheListRunsItsCurrentQueryAndCountsIt) {
    OpenList();
    // Narrows the list to trainee 7. The name is then changed behind the form while the cards tab
    // is current, so the new name on return shows the narrowed query was run again.
    Narrow(7);
    u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
    Exec(u"UPDATE Karamooz3 SET Name='تازه' WHERE ID=7"_s);
    u().SSTab->setCurrentIndex(KaramoozList::ListTab);
    EXPECT_EQ(GridIds(), QList<int>{7});
    EXPECT_EQ(u().NameBoxL->text(), u"تازه"_s);
    EXPECT_EQ(u().CountLAB->text(), u"1"_s);

    // The reload brings the whole class back, and its count.
    QTest::mouseClick(u().Cmd_Refresh, Qt::LeftButton);
    EXPECT_EQ(GridIds().size(), 3);
    EXPECT_EQ(u().CountLAB->text(), u"3"_s);
    EXPECT_FALSE(u().PBar1->isVisible());
    EXPECT_EQ(u().PBar1->value(), 0);
    EXPECT_EQ(LoopIndex.toInt(), 100);
}

TEST_F(KaramoozListTest, SearchReloadsTheWholeClassFirst) {
    OpenList();
    // The list is narrowed and a fourth row is added, so four records and no bound values show the
    // search reloaded the whole class before searching.
    Narrow(12);
    Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, codemeli) VALUES (20, 'a', 'b', 1)"_s);
    QTest::mouseClick(u().Cmd_Search, Qt::LeftButton);
    EXPECT_EQ(List().Adodc1->Recordset().RecordCount(), 4);
    EXPECT_TRUE(List().Adodc1->RecordSourceValues.isEmpty());
}

TEST_F(KaramoozListTest, PressesDuringTheBusyBarAreDropped) {
    OpenList();
    Narrow(12);
    std::vector<int> seen;
    int value = -1;
    bool visible = false;
    // Pressed while the reload's animation runs: the print does not start, the bar is not driven twice.
    const QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        visible = u().PBar1->isVisible();
        QTest::mouseClick(u().Cmd_Print, Qt::LeftButton);
        QTest::mouseClick(u().Cmd_Search, Qt::LeftButton);
        seen.push_back(LoopIndex.toInt());
        value = u().PBar1->value();
    });
    QTest::mouseClick(u().Cmd_Refresh, Qt::LeftButton);
    // The print and search presses are dropped: the only dialog opened is the list itself, and the
    // loop still ends at 100.
    EXPECT_TRUE(visible);
    EXPECT_LE(seen.at(0), 100);
    EXPECT_LE(value, 100);
    EXPECT_EQ(LoopIndex.toInt(), 100);
    EXPECT_TRUE(modal.opened == std::vector<QString>{u"KaramoozList"_s});
    EXPECT_TRUE(List().IsLoaded());
    EXPECT_EQ(GridIds().size(), 3);
}

// The close box is not held back: the list closes, and the reload it interrupted does nothing more.
TEST_F(KaramoozListTest, ClosingTheListDuringTheBusyBarClosesIt) {
    for (const bool cards : {false, true}) {
        SCOPED_TRACE(cards);
        // Gives the class's second trainee a card, so the cards tab's rebuild has data to work on.
        AddCard(Class().at(1).code, u"Physics"_s, 20, 10, 3, 7);
        OpenList();
        if (cards)
            u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
        // Closes the window from within the busy loop; after the loop the list must be unloaded
        // and have shown no message.
        QTimer::singleShot(0, List().Widget(), [this] { List().Widget()->close(); });
        QTest::mouseClick(cards ? u().Cmd_ReMake : u().Cmd_Refresh, Qt::LeftButton);
        ProcessEvents();
        EXPECT_FALSE(List().IsLoaded());
        EXPECT_TRUE(msgs.calls.empty());
    }
}

// Input queued while the bar runs, as the window system delivers it: a move, a sort, the back button.
TEST_F(KaramoozListTest, QueuedPressesDuringTheBusyBarDoNothingAfterIt) {
    OpenList();
    MakeCurrent(3);
    // Posts a press and release at the widget's centre instead of sending them, so they wait in
    // the queue and are delivered during the reload's event processing, as real input would be.
    const auto post = [](QWidget *target) {
        const QPoint at = target->rect().center();
        const QPoint global = target->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(target, new QMouseEvent(type, QPointF(at), QPointF(global), Qt::LeftButton,
                                                                type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                 : Qt::NoButton,
                                                                Qt::NoModifier));
    };
    const QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        post(u().Toolbar1->widgetForAction(u().Button4));
        post(u().Cmd_Name);
        post(u().Command5);
    });
    QTest::mouseClick(u().Cmd_Refresh, Qt::LeftButton);
    ProcessEvents();
    // The queued back press did not act, so the list stays loaded and the main menu does not open.
    ASSERT_TRUE(List().IsLoaded());
    EXPECT_FALSE(Forms::Get<MainForm>().IsLoaded());
    EXPECT_EQ(GridIds(), (QList<int>{12, 3, 7}));
    EXPECT_EQ(CurrentId(), 12);
    EXPECT_FALSE(u().PBar1->isVisible());
}

TEST_F(KaramoozListTest, BackButtonsShowTheMainMenuAgainAndKeepTheirHoverMark) {
    // The back button is Command5 on the list tab and Command4 on the cards tab.
    for (const bool fromCards : {false, true}) {
        OpenList();
        if (fromCards)
            u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
        QPushButton *back = fromCards ? u().Command4 : u().Command5;
        EXPECT_EQ(back->text(), u"برگشت به منوي اصلي"_s);
        EXPECT_FALSE(back->font().bold());
        QTest::mouseMove(back);
        EXPECT_TRUE(back->font().bold());
        QTest::mouseMove(List().Widget(), QPoint(2, 2));
        // The bold mark set on hover stays after the pointer leaves.
        EXPECT_TRUE(back->font().bold());
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_FALSE(List().IsLoaded());
        ASSERT_TRUE(Forms::Get<MainForm>().IsLoaded());
        EXPECT_TRUE(Forms::Get<MainForm>().Widget()->isVisible());
        // Unloads the main menu so the next pass starts without it.
        Forms::Get<MainForm>().Unload();
    }
}

TEST_F(KaramoozListTest, AnUnreadableClassIsToldAndTheListStaysEmpty) {
    // With the trainees' table gone: exactly one message, a count of 0 and every command off.
    Exec(u"DROP TABLE Karamooz3"_s);
    OpenList();
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, TraineesUnreadable);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_EQ(u().CountLAB->text(), u"0"_s);
    EXPECT_EQ(ListCommandsEnabled(), std::vector<bool>(8, false));
    // Leaving and coming back reruns the failing query, so a second message is told.
    u().SSTab->setCurrentIndex(KaramoozList::CardsTab);
    u().SSTab->setCurrentIndex(KaramoozList::ListTab);
    EXPECT_EQ(msgs.calls.size(), 2u);
}

// A class whose pages are damaged is told as unreadable, never shown short, and nothing is written.
TEST_F(KaramoozListTest, ADamagedClassIsToldNotShownShort) {
    // Adds 2000 rows (IDs 100 to 2099) so the table fills enough pages to damage.
    Exec(u"WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 2099) "
         "INSERT INTO Karamooz3 (ID, Name, Family, clase, codemeli) "
         "SELECT i, 'نام ' || i, 'خانواده ' || i, 'سوم', 5000000000 + i FROM n"_s);
    // The file is closed before its pages are damaged; the test needs the damage call to report at
    // least 8.
    Db::CloseAll();
    ASSERT_GE(StorageFaults::DamageTable(DatabasePath(), u"Karamooz3"_s), 8);
    // The digest is taken before opening and compared after unloading, which proves the failed
    // read wrote nothing.
    const QByteArray before = StorageFaults::FileDigest(DatabasePath());
    OpenList();
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, TraineesUnreadable);
    EXPECT_EQ(u().CountLAB->text(), u"0"_s);
    EXPECT_EQ(u().DataGrid1->model()->rowCount(), 0);
    EXPECT_EQ(ListCommandsEnabled(), std::vector<bool>(8, false));
    List().Unload();
    Db::CloseAll();
    EXPECT_EQ(StorageFaults::FileDigest(DatabasePath()), before);
}

// A file without its settings table is not taken for ours: nothing of it is read, and each part says so.
TEST_F(KaramoozListTest, AFileWithoutItsSettingsIsToldAndKeepsTheCardsClosed) {
    // With the settings table renamed, both reads fail and are told in turn, the trainees first,
    // and the cards stay disabled.
    Exec(u"ALTER TABLE setting RENAME TO setting_old"_s);
    OpenList();
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[0].text, TraineesUnreadable);
    EXPECT_EQ(msgs.calls[1].text, SettingsUnreadable);
    EXPECT_EQ(msgs.calls[1].style, 48);
    EXPECT_EQ(u().CountLAB->text(), u"0"_s);
    EXPECT_FALSE(u().SSTab->isTabEnabled(KaramoozList::CardsTab));
}

} // namespace

// The list opened while another workstation holds the file waits for it; a wait the user gives up is
// told as busy, never as a list or settings that cannot be read.
TEST_F(KaramoozListTest, AHeldFileIsWaitedForOrToldAsBusy) {
    {
        // The other lock is let go while the list waits for it, so the list opens fully with no
        // message; Held() being false shows the wait outlasted the lock.
        FileLock other(DatabasePath(), 200);
        OpenList();
        EXPECT_FALSE(other.Held());
    }
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(GridIds(), (QList<int>{3, 7, 12}));
    List().Unload();

    // Shortens the wait, so the longer lock below is given up and told as busy.
    Db::SetBusyPatience(50);
    {
        FileLock other(DatabasePath(), 5000);
        OpenList();
    }
    // One wait, one question, one answer: the settings are not waited for after the list was given up.
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[0].text, BusyTexts::KeepWaiting);
    EXPECT_EQ(msgs.calls[1].text, BusyTexts::Busy);
    EXPECT_FALSE(u().SSTab->isTabEnabled(KaramoozList::CardsTab));
    List().Unload();
}
