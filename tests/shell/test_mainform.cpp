/*
 * Exercises the main menu form: how its year and class combos load, how its picture entries open
 * other forms, and what it does when the database is missing or held elsewhere. It also covers the
 * walking light timer, window dragging by the top and bottom bands, hover captions and accessible
 * names. The menu is reached through the form registry, so each test reads whatever is loaded at
 * that moment. Year and class choices are copied into Module1 globals before the later forms open.
 * Opened dialogs and message boxes are read back from the fixture's modal and message recorders.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include "support/Fixture.h"
#include "exams/ExamForm.h"
#include "platform/Form.h"
#include "shell/MainForm.h"
#include "shell/Module1.h"
#include "shell/SettingForm.h"
#include "shell/frmhelp.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
const QString NoClassChosen = QStringLiteral(" کلاس و سال تحصيلي مورد نظر خود را انتخاب کنيد  ");
const QString Warning = QStringLiteral("اخطار");
const QString NoClassDefined = QStringLiteral(" هيچ کلاسي  تعريف نشده  لطفا تعريف کنيد ");

class MainFormTest : public AppFixture {
protected:
    MainForm &menu() { return Forms::Get<MainForm>(); }
    Ui::MainForm &ui() { return menu().ui(); }

    // Which of the eight lights are lit (light green).
    QString LitLights() {
        // Any light that is not light green must be the dark unlit colour. Another colour fails
        // with that light's index, so half-set colours are caught.
        QLabel *lights[] = {ui().L0, ui().L1, ui().L2, ui().L3, ui().L4, ui().L5, ui().L6, ui().L7};
        QString lit;
        for (int i = 0; i < 8; ++i)
            if (lights[i]->palette().color(QPalette::Window) == QColor(128, 255, 128))
                lit += QString::number(i);
            else
                EXPECT_EQ(lights[i]->palette().color(QPalette::Window), QColor(0, 0, 64)) << i;
        return lit;
    }
    QString VisibleCaptions() {
        QString shown;
        // TL5 and TL7 are not among the captions checked here.
        for (QLabel *caption : {ui().TL0, ui().TL1, ui().TL2, ui().TL3, ui().TL4, ui().TL6, ui().TL8})
            if (caption->isVisible())
                shown += caption->objectName() + QLatin1Char(' ');
        return shown.trimmed();
    }
};

// Two passes: the first changes both combos before Unload. The second then shows that a new load
// starts again from the third class and the year 90-1389.
TEST_F(MainFormTest, EveryLoadStartsAtTheThirdYearAndClassWithTodaysDates) {
    for (int load = 0; load < 2; ++load) {
        EXPECT_EQ(ui().Combosal->currentText(), "90-1389");
        EXPECT_EQ(ui().Comboclase->currentText(), QStringLiteral("سوم"));
        EXPECT_EQ(ui().Combosal->count(), 12);
        EXPECT_EQ(ui().Comboclase->count(), 6);
        EXPECT_EQ(ui().DateText->text(), *PersianDate(QDate::currentDate(), 3));
        EXPECT_EQ(ui().TimeText->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        EXPECT_EQ(ui().Label2->text(), QStringLiteral("اين نسخه از برنامه صرفاً براي سازمان آموزش و پروش طراحي شده است - Quorvel"));
        ui().Combosal->setCurrentIndex(11);
        ui().Comboclase->setCurrentIndex(0);
        menu().Unload();
    }
}

TEST_F(MainFormTest, ExamPictureCopiesTheChosenYearAndClass) {
    MakeDatabase();
    SaveSetting("Qusetion_Count", "20");
    SaveSetting("Answer_Time", "40");
    // Index 5 in the class combo gives class number "6", and index 0 in the year combo gives
    // "88-1387", as the expectations below trace.
    ui().Comboclase->setCurrentIndex(5);
    ui().Combosal->setCurrentIndex(0);
    QTest::mouseClick(ui().Image22, Qt::LeftButton);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(ClassNumberText, "6");
    EXPECT_EQ(SelectedClassName, QStringLiteral("ششم"));
    EXPECT_EQ(SelectedYearText, "88-1387");
    EXPECT_EQ(modal.opened, std::vector<QString>{"ExamForm"});
    Forms::Get<ExamForm>().Unload();
}

// A combo with nothing chosen stops the exam, the report cards and the research notes alike.
TEST_F(MainFormTest, NoYearOrClassChosenWarnsAndLeavesTheGlobals) {
    MakeDatabase();
    // Each of the three handlers is called directly through a member pointer, so the check runs
    // without showing or clicking the window.
    const std::pair<const char *, void (MainForm::*)()> entries[] = {
        {"Image22", &MainForm::Image22_Click}, {"IMAGE23", &MainForm::IMAGE23_Click}, {"Image25", &MainForm::Image25_Click}};
    for (const auto &[name, click] : entries)
        for (bool emptyYear : {true, false}) {
            SCOPED_TRACE(std::string(name) + (emptyYear ? " year" : " class"));
            msgs.Clear();
            // Preset to "9" so the test can see that a stopped click does not write the class
            // number.
            ClassNumberText = "9";
            (emptyYear ? ui().Combosal : ui().Comboclase)->setCurrentIndex(-1);
            (menu().*click)();
            ASSERT_EQ(msgs.calls.size(), 1u);
            EXPECT_EQ(msgs.Last().text, NoClassChosen);
            EXPECT_EQ(msgs.Last().style, 0);
            EXPECT_EQ(msgs.Last().title, Warning);
            EXPECT_EQ(ClassNumberText, "9");
            EXPECT_TRUE(menu().IsLoaded());
            // Unloaded so the next case starts with both combos filled again.
            menu().Unload();
        }
}

TEST_F(MainFormTest, ReportCardsNeedADefinedClass) {
    MakeDatabase();
    // Emptying the class table makes the count zero, which brings up the no-class-defined message.
    Exec("DELETE FROM clase");
    ui().Comboclase->setCurrentIndex(3);
    QTest::mouseClick(ui().IMAGE23, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, NoClassDefined);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_TRUE(msgs.Last().titleGiven);
    EXPECT_EQ(msgs.Last().title, QString());
    // The chosen year and class are already copied into the globals, even though the count stops
    // the report cards.
    EXPECT_EQ(ClassNumberText, "4");
    EXPECT_EQ(SelectedYearText, "90-1389");
    EXPECT_TRUE(menu().IsLoaded());

    // With a class the count passes: the trainee list takes the menu's place.
    Exec("INSERT INTO clase (name) VALUES ('x')");
    msgs.Clear();
    menu().IMAGE23_Click();
    EXPECT_TRUE(msgs.calls.empty());
    // A successful count unloads the menu and opens the trainee list modally in its place.
    EXPECT_FALSE(menu().IsLoaded());
    EXPECT_EQ(modal.opened, std::vector<QString>{"KaramoozList"});
}

TEST_F(MainFormTest, ADatabaseFailureWhileCountingClassesIsToldAndNothingOpens) {
    // No database file on the share.
    menu().IMAGE23_Click();
    ASSERT_EQ(msgs.calls.size(), 1u);
    // No MakeDatabase call comes before this, so the click finds no database file on the share.
    EXPECT_EQ(msgs.Last().text, u" فهرست کلاس ها از پايگاه داده خوانده نشد "_s);
    EXPECT_EQ(msgs.Last().style, 16);
    EXPECT_TRUE(msgs.Last().titleGiven);
    EXPECT_EQ(msgs.Last().title, QString());
    // The message says the list was not read, not that the program cannot run: and it runs on.
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(menu().IsLoaded());
    EXPECT_TRUE(modal.opened.empty());
}

// A file that another workstation holds is waited for; a wait given up is told as busy, never as the
// database problem that would tell the user the program cannot run.
TEST_F(MainFormTest, ClassesAreCountedOnceAHeldFileIsFreeOrTheBusyFileIsTold) {
    MakeDatabase();
    Exec("DELETE FROM clase");
    ui().Comboclase->setCurrentIndex(3);
    {
        // Held for 200 ms: the click waits, then counts zero classes and gives the normal no-class
        // message.
        FileLock other(DatabasePath(), 200);
        menu().IMAGE23_Click();
        EXPECT_FALSE(other.Held());
    }
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, NoClassDefined);

    msgs.Clear();
    // With 50 ms of patience against a 5000 ms hold, the keep-waiting question comes up, and the
    // recorded answer of no gives up the wait.
    Db::SetBusyPatience(50);
    {
        FileLock other(DatabasePath(), 5000);
        msgs.Answer(Msg::vbNo);
        menu().IMAGE23_Click();
    }
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[1].text, BusyTexts::Busy);
    EXPECT_EQ(msgs.calls[1].style, 48);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(menu().IsLoaded());
}

TEST_F(MainFormTest, TheLightWalksOneStepPerTick) {
    EXPECT_EQ(LitLights(), "0");
    // Each tick moves the light one place, wrapping from 7 back to 0: two full rounds of eight
    // ticks end on light 0.
    const QString walk = "12345670" "12345670";
    for (QChar expected : walk) {
        menu().Timer2_Timer();
        EXPECT_EQ(LitLights(), QString(expected));
    }
    EXPECT_EQ(menu().Timer2->interval(), 500);
    EXPECT_TRUE(menu().Timer2->isActive());
    // Outside the tests' hold the timer walks it.
    const ClocksRunning running;
    // With clocks running, the 500 ms timer should reach light 1 within the 5 s limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LitLights() == QStringLiteral("1"); }, 5000));
}

TEST_F(MainFormTest, OnlyTheTopAndBottomBandsDragTheWindow) {
    menu().Show();
    // Move and the Left/Top positions are in twips. With 15 twips per pixel, a 30-pixel, 10-pixel
    // drag moves the window by 450 and 150, from 3000 to 3450 and 3150.
    menu().Move(3000, 3000);
    struct Case {
        QPoint press; // pixels; 15 twips each
        Qt::MouseButton button;
        bool drags;
    };
    // The top band still drags at pixel row 53 (795 twips) but not at row 54 (810). At the bottom,
    // column 666 (9990 twips) drags and column 667 (10005) does not. A right-button press never
    // drags.
    const Case cases[] = {
        {{20, 10}, Qt::LeftButton, true},   // top band
        {{300, 25}, Qt::LeftButton, false}, // on the banner, a control of its own
        {{300, 5}, Qt::LeftButton, true},   // above the banner
        {{300, 53}, Qt::LeftButton, true},  // 795 twips
        {{300, 54}, Qt::LeftButton, false}, // 810 twips
        {{20, 240}, Qt::LeftButton, false}, // middle
        {{300, 420}, Qt::LeftButton, false}, // 6300 twips
        {{300, 470}, Qt::LeftButton, true},  // bottom band
        {{666, 470}, Qt::LeftButton, true}, // 9990 twips
        {{667, 470}, Qt::LeftButton, false}, // 10005 twips
        {{20, 10}, Qt::RightButton, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.press.x()).arg(c.press.y()).toStdString());
        menu().Move(3000, 3000);
        QWidget *window = menu().Widget();
        // The cursor turns to the move shape on press only where a drag will follow.
        QTest::mousePress(window, c.button, {}, c.press);
        EXPECT_EQ(window->cursor().shape(), c.drags ? Qt::SizeAllCursor : Qt::ArrowCursor);
        QTest::mouseMove(window, c.press + QPoint(30, 10));
        QTest::mouseRelease(window, c.button, {}, c.press + QPoint(30, 10));
        // Left and Top show the window moved by the whole drag, or not at all.
        EXPECT_EQ(menu().Left(), c.drags ? 3450 : 3000);
        EXPECT_EQ(menu().Top(), c.drags ? 3150 : 3000);
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    }
    menu().Unload();
}

TEST_F(MainFormTest, HoveringAnEntryShowsOnlyItsCaption) {
    menu().Show();
    EXPECT_EQ(VisibleCaptions(), "");
    QTest::mouseMove(ui().Image25);
    EXPECT_EQ(VisibleCaptions(), "TL8");
    QTest::mouseMove(ui().IMAGE23);
    EXPECT_EQ(VisibleCaptions(), "TL3");
    QTest::mouseMove(ui().Image26);
    EXPECT_EQ(VisibleCaptions(), "TL6");
    menu().Unload();
}

struct Entry {
    QAbstractButton *picture;
    // The exit picture has no hover caption, so its label text is checked only as its accessible
    // name.
    QLabel *caption; // nullptr: the exit picture, named by its label
    QString text;
};

TEST_F(MainFormTest, EachEntryShowsItsOwnCaptionAndIsNamedByIt) {
    menu().Show();
    const Entry entries[] = {
        {ui().Image2, ui().TL0, u"مشاهده و مرور سوالات موجود در بانک سوالات"_s},
        {ui().Image21, ui().TL1, u"مشاهده و اضافه نمودن سوالات"_s},
        {ui().Image22, ui().TL2, u"آزمون گيري از هر کدام از کارآموزان با سوالات انتخابي"_s},
        {ui().IMAGE23, ui().TL3, u"مشاهده و چاپ کارنامه دانش آموزان"_s},
        {ui().Image24, ui().TL4, u"تنظيمات مربوط به تعداد سوالات آزمون "_s},
        {ui().Image25, ui().TL8, u"ثبت و مشاهده تحقيق و پژوهش  دانش آموزان"_s},
        {ui().Image26, ui().TL6, u"مطالبي در مورد  روش استفاده از برنامه"_s},
        {ui().Image5, nullptr, u"خروج"_s},
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.picture->objectName().toStdString());
        if (e.caption) {
            QTest::mouseMove(e.picture);
            EXPECT_EQ(VisibleCaptions(), e.caption->objectName());
            EXPECT_EQ(e.caption->text(), e.text);
        }
        // Each picture's accessible name must equal its caption text, so a screen reader reads the
        // same words the hover caption shows.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(e.picture);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), e.text);
    }
    menu().Unload();
}

TEST_F(MainFormTest, HelpOpensModallyWithItsText) {
    // The callback runs while the help dialog is open, so its contents are checked before the
    // modal call returns.
    modal.On("frmhelp", [](QDialog &) {
        auto &help = Forms::Get<frmhelp>().ui();
        EXPECT_EQ(help.Label1->text(), QStringLiteral("نکاتي در مورد اين برنامه :"));
        EXPECT_TRUE(help.Text1->isReadOnly());
        EXPECT_GT(help.Text1->toPlainText().size(), 1000);
        // Right to left: the first paragraph begins at the right edge, not after a run on the left.
        const QTextCursor start(help.Text1->document());
        // For right-to-left text the cursor at the document start sits within 20 pixels of the
        // viewport's right edge.
        EXPECT_GT(help.Text1->cursorRect(start).x(), help.Text1->viewport()->width() - 20);
    });
    QTest::mouseClick(ui().Image26, Qt::LeftButton);
    EXPECT_EQ(modal.opened, std::vector<QString>{"frmhelp"});
    EXPECT_EQ(Forms::Get<frmhelp>().Widget()->windowTitle(), "Help");
    Forms::Get<frmhelp>().Unload();
}

TEST_F(MainFormTest, SettingsOpenModallyWithoutTheClassCheck) {
    MakeDatabase();
    // Even with no year chosen, the settings entry opens without the year and class check.
    ui().Combosal->setCurrentIndex(-1);
    QTest::mouseClick(ui().Image24, Qt::LeftButton);
    EXPECT_EQ(modal.opened, std::vector<QString>{"SettingForm"});
    EXPECT_TRUE(msgs.calls.empty());
    Forms::Get<SettingForm>().Unload();
}

TEST_F(MainFormTest, ExitEndsTheProgram) {
    QTest::mouseClick(ui().Image5, Qt::LeftButton);
    // Exit records a single program end, with the value 0.
    EXPECT_EQ(ended, std::vector<int>{0});
}
} // namespace
