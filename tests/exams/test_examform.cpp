/*
 * Tests the exam set-up window by driving it as a user would: it is loaded from saved settings and
 * a database built by the fixture, a lesson is chosen in the combo, a trainee is picked through
 * the picker, and then Start or Cancel is clicked. Each test checks the recorded message calls in
 * msgs, the enabled, visible and focus state of the widgets, and the shared exam globals that
 * Start fills. SetUp supplies a class number, a question count of 20, 40 seconds a question and
 * two trainees. Each test reaches the form through open() and unloads it at the end, so the next
 * open starts from the design state. One test holds the database file with FileLock to check
 * waiting and the busy message.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "support/Fixture.h"
#include "exams/ExamForm.h"
#include "exams/SelectForm.h"
#include "shell/Module1.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {

// gtest can only stream std::string, so QStrings go through this helper before they appear in a
// failure message.
std::string fmt(const QString &s) { return s.toStdString(); }

// These texts are compared character for character with what the form shows, so their leading,
// trailing and doubled spaces are part of what is expected.
const QString FewerQuestions = u" سوالات موجود در بانک کمتر از سوالات مورد نياز براي آزمون است "_s;
const QString NoQuestions = u" هيچ سوالي براي اين درس ثبت نشده.لطفا درس ديگري را براي آزمون انتخاب کنيد "_s;
const QString ChooseTrainee = u" کارآموز مورد نظر خود را از ليست انتخاب کنيد "_s;
const QString WrongCode = u"کد ملي خود را صحيح وارد کنيد "_s;
const QString NoTrainees = u" هيچ کارآموزي ثبت نام نشده  لطفا ثبت نام کنيد "_s;
const QString BadCount = u" تعداد سوالات آزمون در تنظيمات برنامه معتبر نيست (بايد عددي از 1 تا 255 باشد) و امکان برگزاري آزمون وجود ندارد "_s;
const QString BadSeconds = u" زمان پاسخ براي هر سوال در تنظيمات برنامه معتبر نيست (بايد عددي از 1 تا 255 ثانيه باشد) و امکان برگزاري آزمون وجود ندارد "_s;
const QString Unreadable = u" اطلاعات آزمون از پايگاه داده خوانده نشد "_s;
const QString MissingBank = u" سوالات اين درس در پايگاه داده پيدا نشد.لطفا درس ديگري را براي آزمون انتخاب کنيد "_s;

class ExamFormTest : public AppFixture {
protected:
    // The base SetUp must run first and the database must exist before any setting or trainee row
    // is written into it.
    void SetUp() override {
        AppFixture::SetUp();
        MakeDatabase(false);
        // Class "3" matches the Karamooz3 table that addTrainee fills;
        // AClassWithoutTraineesGetsTheMessageAndNoPicker switches to "5" to get a class with no
        // trainees.
        ClassNumberText = u"3"_s;
        SaveSetting(u"Qusetion_Count"_s, u"20"_s);
        SaveSetting(u"Answer_Time"_s, u"40"_s);
        // Trainee 7 is the one most tests pick, and its name and family are shown joined by two
        // spaces.
        addTrainee(7, u"نرگس"_s, u"توکلی"_s, 1270364898);
        addTrainee(3, u"محمدرضا"_s, u"ملکی"_s, 1295218471);
    }

    // The code is a QVariant so that a test can store a number, a text or a null (an empty
    // QVariant) in codemeli.
    void addTrainee(int id, const QString &name, const QString &family, const QVariant &code) {
        Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, clase, codemeli) VALUES (?, ?, ?, ?, ?)"_s,
             {id, name, family, u"سوم"_s, code});
    }

    // Events are processed after Show so that any message raised at load has been recorded and the
    // layout has settled before a test asserts anything.
    ExamForm &open() {
        ExamForm &form = Forms::Get<ExamForm>();
        form.Show();
        ProcessEvents();
        return form;
    }

    // The user chooses a lesson in the drop-down list.
    void choose(ExamForm &form, const QString &lesson) {
        // The ASSERT leaves only this helper, not the calling test, when the lesson is missing
        // from the list, for example when it is inactive.
        QComboBox *combo = form.ui().DarsCombo;
        const int at = combo->findText(lesson);
        ASSERT_GE(at, 0) << fmt(lesson);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user interaction,
        // so the signal is emitted by hand to run the form's lesson handler.
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    }

    // Picks the trainee with this ID in the picker that the choose button opens.
    void pick(ExamForm &form, int id) { PickTrainee(form.ui().Cmd_Select, id); }

    // The window ready for Start: lesson "ریاضی" (made by the test) chosen and trainee 7 picked.
    ExamForm &readyWithTrainee7() {
        ExamForm &form = open();
        choose(form, u"ریاضی"_s);
        pick(form, 7);
        return form;
    }

    // A real click is used, so a disabled Start button does nothing here.
    void start(ExamForm &form) { QTest::mouseClick(form.ui().Cmd_Start, Qt::LeftButton); }
};

// StartMode and CurrentLessonName are preset so the test can see that loading resets them to 0 and
// empty.
TEST_F(ExamFormTest, LoadShowsTheSavedParametersAndTheActiveLessonsOnly) {
    MakeLesson(u"ریاضی"_s, 25);
    // The last two arguments create this lesson as inactive, so it must not appear among the
    // combo's items.
    MakeLesson(u"تاریخ"_s, 25, 0, false);
    MakeLesson(u"علوم تجربی"_s, 25);
    StartMode = 2;
    CurrentLessonName = u"پیشین"_s;
    ExamForm &form = open();
    auto &u = form.ui();

    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(u.Text2->text(), u"20"_s);
    EXPECT_EQ(u.Text3->text(), u"40"_s);
    // 20 questions at 40 s give 800 s, which is 13.333… minutes, shown cut to five characters.
    EXPECT_EQ(u.Text4->text(), u"13.33"_s);
    EXPECT_EQ(QuestionCount, 20);
    EXPECT_EQ(SecondsPerQuestion, 40);
    EXPECT_EQ(StartMode, 0);
    EXPECT_TRUE(CurrentLessonName.isEmpty());
    ASSERT_EQ(u.DarsCombo->count(), 2);
    EXPECT_EQ(u.DarsCombo->itemText(0), u"ریاضی"_s);
    EXPECT_EQ(u.DarsCombo->itemText(1), u"علوم تجربی"_s);
    EXPECT_EQ(u.DarsCombo->currentIndex(), -1);
    EXPECT_TRUE(u.DarsCombo->isEnabled());
    // "-1" is the access flag read at load; with it, the choose button is enabled once a lesson is
    // accepted.
    EXPECT_EQ(u.txttellumo->text(), u"-1"_s);

    EXPECT_FALSE(u.Cmd_Select->isEnabled());
    EXPECT_FALSE(u.Cmd_Start->isEnabled());
    EXPECT_FALSE(u.Option1->isEnabled());
    EXPECT_FALSE(u.Option2->isEnabled());
    // Option2 is checked at load, and Start with it leaves StartMode 2, as
    // TheEntryCodeMustBeTheNationalCode shows.
    EXPECT_TRUE(u.Option2->isChecked());
    EXPECT_FALSE(u.Text6->isVisible());
    EXPECT_FALSE(u.Text7->isVisible());
    EXPECT_FALSE(u.txttellumo->isVisible());
    EXPECT_TRUE(u.Text1->text().isEmpty());
    EXPECT_TRUE(u.Text5->text().isEmpty());
    for (QLineEdit *shown : {u.Text1, u.Text2, u.Text3, u.Text4, u.Text5})
        EXPECT_TRUE(shown->isReadOnly()) << fmt(shown->objectName());
    form.Unload();
}

// Settings are kept as text, so each case holds the saved strings and the exact minutes text
// expected.
struct MinutesCase {
    const char *count, *seconds, *minutes;
};

TEST_F(ExamFormTest, TotalMinutesAreCutToFiveCharacters) {
    // The value is cut, not rounded: 25×40 = 1000 s = 16.666… gives "16.66"; 20×30 = 600 s gives
    // "10"; 1×20 = 20 s = 0.333… gives "0.333".
    const MinutesCase cases[] = {
        {"20", "40", "13.33"}, {"25", "40", "16.66"}, {"20", "30", "10"}, {"1", "20", "0.333"},
    };
    for (const MinutesCase &c : cases) {
        SaveSetting(u"Qusetion_Count"_s, QString::fromLatin1(c.count));
        SaveSetting(u"Answer_Time"_s, QString::fromLatin1(c.seconds));
        ExamForm &form = open();
        EXPECT_EQ(TotalMinutesText, QString::fromLatin1(c.minutes)) << c.count << " x " << c.seconds;
        EXPECT_EQ(form.ui().Text4->text(), QString::fromLatin1(c.minutes));
        EXPECT_EQ(QuestionCount, QString::fromLatin1(c.count).toInt());
        EXPECT_EQ(SecondsPerQuestion, QString::fromLatin1(c.seconds).toInt());
        form.Unload();
    }
    EXPECT_TRUE(msgs.calls.empty());
}

struct SavedCase {
    const char *count, *seconds;
    // The message pointer is null for cases whose values are accepted.
    const QString *message; // nullptr: the values are taken
};

// A count or a time that is no byte from 1 to 255 would make a wrong exam: it is refused at load.
TEST_F(ExamFormTest, SavedParametersThatAreNoByteAboveZeroAreRefused) {
    const SavedCase cases[] = {
        {"", "40", &BadCount},      {"abc", "40", &BadCount}, {"0", "40", &BadCount},  {"256", "40", &BadCount},
        {"-3", "40", &BadCount},    {"20x", "40", &BadCount}, {"20", "", &BadSeconds}, {"20", "0", &BadSeconds},
        {"20", "300", &BadSeconds}, {"20", "x", &BadSeconds}, {"255", "1", nullptr},   {"1", "255", nullptr},
    };
    // This lesson has more questions than the largest accepted count, so the combo has an item to
    // enable or disable.
    MakeLesson(u"ریاضی"_s, 300);
    for (const SavedCase &c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.seconds);
        SaveSetting(u"Qusetion_Count"_s, QString::fromLatin1(c.count));
        SaveSetting(u"Answer_Time"_s, QString::fromLatin1(c.seconds));
        // Clearing the messages on each pass means the size check counts only what this open
        // raised.
        msgs.Clear();
        ExamForm &form = open();
        if (c.message) {
            ASSERT_EQ(msgs.calls.size(), 1u);
            EXPECT_EQ(msgs.Last().text, *c.message);
            EXPECT_EQ(msgs.Last().style, 48);
            // The title is passed explicitly but is empty, which is different from not passing a
            // title at all.
            EXPECT_TRUE(msgs.Last().titleGiven);
            EXPECT_TRUE(msgs.Last().title.isEmpty());
            // A refused setting disables the lesson choice and leaves the total minutes unset, so
            // no exam can be prepared.
            EXPECT_FALSE(form.ui().DarsCombo->isEnabled());
            EXPECT_TRUE(TotalMinutesText.isEmpty());
        } else {
            EXPECT_TRUE(msgs.calls.empty());
            EXPECT_TRUE(form.ui().DarsCombo->isEnabled());
        }
        form.Unload();
    }
}

// Each case gives the number of question rows, how many of them are marked, the expected refusal
// message (null if none) and the expected enabled state of the four controls.
struct BankCase {
    const char *why;
    QString lesson;
    int questions, marked;
    const QString *message;
    bool select, option1, option2, startButton;
};

TEST_F(ExamFormTest, ChoosingALessonChecksItsBank) {
    const BankCase cases[] = {
        {"20 marked of 20", u"درس 'ویژه' \"اول\""_s, 20, 20, nullptr, true, true, true, true},
        {"19 rows for 20", u"ریاضی"_s, 19, 0, &FewerQuestions, false, false, false, false},
        {"19 marked of 30", u"علوم تجربی"_s, 30, 19, nullptr, true, false, true, true},
        {"no rows", u"هندسه"_s, 0, 0, &NoQuestions, false, false, false, false},
        {"21 marked of 30", u"ادبیات"_s, 30, 21, nullptr, true, false, true, true},
    };
    for (const BankCase &c : cases)
        MakeLesson(c.lesson, c.questions, c.marked);
    ExamForm &form = open();
    auto &u = form.ui();
    // The window must be active, or hasFocus would be false whatever the form did with the focus.
    ASSERT_TRUE(Activate(form.Widget()));
    for (const BankCase &c : cases) {
        SCOPED_TRACE(c.why);
        msgs.Clear();
        u.Option1->setChecked(true); // a choice before this one left Option1 selected
        // Focus is moved away first so that DarsCombo having the focus afterwards proves the form
        // moved it back.
        u.Cmd_Cancel->setFocus();
        choose(form, c.lesson);
        if (c.message) {
            ASSERT_EQ(msgs.calls.size(), 1u);
            EXPECT_EQ(msgs.Last().text, *c.message);
            EXPECT_EQ(msgs.Last().style, 48);
            EXPECT_TRUE(msgs.Last().titleGiven && msgs.Last().title.isEmpty());
            EXPECT_TRUE(u.DarsCombo->hasFocus()); // back to the lesson choice
        } else {
            EXPECT_TRUE(msgs.calls.empty());
            EXPECT_TRUE(u.Option2->isChecked());
        }
        // Text1 shows the row count even when the bank is refused, such as 19 or 0.
        EXPECT_EQ(u.Text1->text(), QString::number(c.questions));
        EXPECT_EQ(u.Cmd_Select->isEnabled(), c.select);
        EXPECT_EQ(u.Option1->isEnabled(), c.option1);
        EXPECT_EQ(u.Option2->isEnabled(), c.option2);
        EXPECT_EQ(u.Cmd_Start->isEnabled(), c.startButton);
    }
    form.Unload();
}

TEST_F(ExamFormTest, ALessonWithoutItsQuestionTableIsToldPlainly) {
    MakeLesson(u"ریاضی"_s, 20, 20);
    // This lesson is listed as active but has no question table of its own.
    Exec(u"INSERT INTO droos (name, yn) VALUES (?, '-1')"_s, {u"بی جدول"_s});
    ExamForm &form = open();
    auto &u = form.ui();
    // Choosing a valid lesson first fills the boxes, so the second choice must clear Text1 and
    // disable the controls; only the second choice raises a message.
    choose(form, u"ریاضی"_s);
    choose(form, u"بی جدول"_s);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, MissingBank);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_TRUE(u.Text1->text().isEmpty());
    EXPECT_FALSE(u.Cmd_Select->isEnabled());
    EXPECT_FALSE(u.Cmd_Start->isEnabled());
    EXPECT_FALSE(u.Option1->isEnabled());
    EXPECT_FALSE(u.Option2->isEnabled());
    form.Unload();
}

TEST_F(ExamFormTest, AnUnreadableDatabaseAtLoadIsToldPlainly) {
    // The connection is closed before the file is deleted, so the form's load cannot read the
    // database.
    TestDb().close();
    ASSERT_TRUE(QFile::remove(DatabasePath()));
    ExamForm &form = open();
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Unreadable);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_EQ(form.ui().DarsCombo->count(), 0);
    // An empty access flag disables picking a trainee, just as tellumo = 0 does.
    EXPECT_TRUE(form.ui().txttellumo->text().isEmpty()); // read as access off
    form.Unload();
}

TEST_F(ExamFormTest, WithExamAccessOffNoTraineeCanBePickedAndStartAsksForOne) {
    // Turning access off keeps Select disabled after a good lesson choice, while Start stays
    // enabled.
    Exec(u"UPDATE setting SET tellumo=0"_s);
    MakeLesson(u"ریاضی"_s, 20);
    ExamForm &form = open();
    auto &u = form.ui();
    choose(form, u"ریاضی"_s);
    EXPECT_FALSE(u.Cmd_Select->isEnabled());
    EXPECT_TRUE(u.Cmd_Start->isEnabled());

    // The window is activated and Start given the focus, so the focus check after the message is
    // meaningful.
    form.Widget()->activateWindow();
    u.Cmd_Start->setFocus();
    start(form);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, ChooseTrainee);
    EXPECT_EQ(msgs.Last().style, 48);
    // With Select disabled, the focus stays on Start instead of going to the choose button.
    EXPECT_TRUE(u.Cmd_Start->hasFocus());
    EXPECT_TRUE(form.IsLoaded());
    form.Unload();
}

TEST_F(ExamFormTest, StartWithoutATraineeSendsTheFocusToTheChooseButton) {
    MakeLesson(u"ریاضی"_s, 20);
    ExamForm &form = open();
    choose(form, u"ریاضی"_s);
    form.Widget()->activateWindow();
    form.ui().Cmd_Start->setFocus();
    start(form);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, ChooseTrainee);
    EXPECT_TRUE(form.ui().Cmd_Select->hasFocus());
    // A refused Start leaves StartMode at the 0 set at load.
    EXPECT_EQ(StartMode, 0);
    form.Unload();
}

TEST_F(ExamFormTest, APickFillsTheBoxesAndSurvivesAnotherLesson) {
    MakeLesson(u"ریاضی"_s, 20, 20);
    MakeLesson(u"علوم"_s, 20);
    ExamForm &form = open();
    auto &u = form.ui();
    // The button row's position is taken before the pick, to prove that showing the entry box does
    // not push it down.
    const int buttonsAt = u.Cmd_Start->y();
    choose(form, u"ریاضی"_s);
    pick(form, 7);
    // The pick shows Text7, so events are processed to let the layout settle before reading
    // positions.
    ProcessEvents();
    EXPECT_EQ(u.Cmd_Start->y(), buttonsAt); // the entry code shows in a place kept for it
    EXPECT_EQ(u.Text5->text(), u"نرگس  توکلی"_s);
    // Text6 holds the trainee's stored code while hidden; Start compares the typed entry against
    // that code.
    EXPECT_EQ(u.Text6->text(), u"1270364898"_s);
    EXPECT_TRUE(u.Text7->isVisible());
    EXPECT_TRUE(u.Text7->text().isEmpty());
    EXPECT_EQ(form.Widget()->focusWidget(), u.Text7); // ready for the code
    EXPECT_FALSE(u.Text6->isVisible());
    EXPECT_EQ(SelectedTraineeName, u"نرگس  توکلی"_s);

    // Choosing another lesson after a pick keeps the picked trainee and the trainee's code.
    choose(form, u"علوم"_s);
    EXPECT_EQ(u.Text5->text(), u"نرگس  توکلی"_s);
    EXPECT_EQ(u.Text6->text(), u"1270364898"_s);
    form.Unload();
}

TEST_F(ExamFormTest, ThePickerOpensBelowAndRightOfTheSetUp) {
    MakeLesson(u"ریاضی"_s, 20);
    ExamForm &form = open();
    // Positions here are in twips; at 15 twips to a pixel, the placement may differ from the
    // target by up to one pixel.
    form.Move(3000, 1500);
    choose(form, u"ریاضی"_s);
    int left = 0, top = 0;
    // The handler runs while the picker is shown modally, which is the only moment its position
    // can be read.
    modal.On(u"SelectForm"_s, [&](QDialog &) {
        left = Forms::Get<SelectForm>().Left();
        top = Forms::Get<SelectForm>().Top();
    });
    QTest::mouseClick(form.ui().Cmd_Select, Qt::LeftButton);
    // Placed in whole pixels: within one pixel (15 twips) of the asked place.
    EXPECT_NEAR(left, form.Left() + 1900, 15);
    EXPECT_NEAR(top, form.Top() + 3300, 15);
    EXPECT_FALSE(Forms::Get<SelectForm>().IsLoaded());
    form.Unload();
}

TEST_F(ExamFormTest, StartLeavesTheExamInTheSharedStateAndClosesTheSetUp) {
    MakeLesson(u"ریاضی"_s, 20, 20);
    ExamForm &form = readyWithTrainee7();
    // Option1 gives StartMode 1, while the default Option2 gives 2.
    form.ui().Option1->setChecked(true);
    // Key clicks go through the real editing path, unlike the setText used in the entry-code
    // cases.
    QTest::keyClicks(form.ui().Text7, u"1270364898"_s);
    start(form);

    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(StartMode, 1);
    EXPECT_EQ(CurrentLessonName, u"ریاضی"_s);
    EXPECT_EQ(SelectedTraineeName, u"نرگس  توکلی"_s);
    EXPECT_EQ(EnteredNationalCode, u"1270364898"_s);
    EXPECT_EQ(QuestionCount, 20);
    EXPECT_EQ(SecondsPerQuestion, 40);
    EXPECT_EQ(TotalMinutesText, u"13.33"_s);
    // Start closes the set-up window and then opens the exam window modally, which is recorded
    // last.
    ASSERT_FALSE(modal.opened.empty());
    EXPECT_EQ(modal.opened.back(), "RunExamForm");
}

// Each case gives the stored code, the text typed and whether Start admits the trainee; kept is
// only checked for admitted cases.
struct EntryCase {
    const char *why;
    QVariant storedCode;
    QString typed;
    bool admitted;
    QString kept = {}; // the code handed on to the exam when admitted: the trainee table's
};

// Digits against digits compare as numbers, in Latin, Persian or Arabic-Indic digits; anything else
// exactly as typed.
TEST_F(ExamFormTest, TheEntryCodeMustBeTheNationalCode) {
    const EntryCase cases[] = {
        {"same code", 1270364898, u"1270364898"_s, true, u"1270364898"_s},
        {"trailing space", 1270364898, u"1270364898 "_s, false},
        {"leading space", 1270364898, u" 1270364898"_s, false},
        {"other digits", 1270364898, u"1270364899"_s, false},
        {"other letter case", u"AB1234"_s, u"ab1234"_s, false},
        {"letters typed exactly", u"AB1234"_s, u"AB1234"_s, true, u"AB1234"_s},
        {"empty code, nothing typed", QVariant(), QString(), true, QString()},
        {"empty code, something typed", QVariant(), u"0"_s, false},
        {"leading zeros as written", 12345678, u"0012345678"_s, true, u"12345678"_s},
        {"Persian digits", 12345678, u"۰۰۱۲۳۴۵۶۷۸"_s, true, u"12345678"_s},
        {"Arabic-Indic digits", 1270364898, u"١٢٧٠٣٦٤٨٩٨"_s, true, u"1270364898"_s},
        {"Persian digits, one wrong", 12345678, u"۰۰۱۲۳۴۵۶۷۹"_s, false},
        {"Persian digits, trailing space", 12345678, u"۰۰۱۲۳۴۵۶۷۸ "_s, false},
        {"leading zeros, trailing space", 12345678, u"0012345678 "_s, false},
        {"a sign before the digits", 12345678, u"+12345678"_s, false},
        {"only zeros for the code 0", 0, u"۰۰"_s, true, u"0"_s},
    };
    MakeLesson(u"ریاضی"_s, 20);
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.why);
        // An empty QVariant writes NULL into codemeli, which the empty-code cases rely on.
        Exec(u"UPDATE Karamooz3 SET codemeli=? WHERE ID=7"_s, {c.storedCode});
        // The mode and code are preset to marker values so that a refusal can be seen to leave
        // them untouched.
        StartMode = 0;
        EnteredNationalCode = u"پیشین"_s;
        msgs.Clear();
        ExamForm &form = readyWithTrainee7();
        auto &u = form.ui();
        // setText puts in the exact string, including an empty one or trailing spaces.
        u.Text7->setText(c.typed);
        ASSERT_TRUE(Activate(form.Widget())); // back from the picker
        u.Cmd_Start->setFocus();
        start(form);
        if (c.admitted) {
            EXPECT_TRUE(msgs.calls.empty());
            EXPECT_FALSE(form.IsLoaded());
            EXPECT_EQ(StartMode, 2);
            EXPECT_EQ(EnteredNationalCode, c.kept);
        } else {
            ASSERT_EQ(msgs.calls.size(), 1u);
            EXPECT_EQ(msgs.Last().text, WrongCode);
            EXPECT_EQ(msgs.Last().style, 48);
            EXPECT_TRUE(msgs.Last().titleGiven && msgs.Last().title.isEmpty());
            EXPECT_TRUE(form.IsLoaded());
            // A refused code empties the entry box and puts the focus back there, with the box
            // still editable.
            EXPECT_TRUE(u.Text7->text().isEmpty());
            EXPECT_TRUE(u.Text7->isEnabled());
            EXPECT_FALSE(u.Text7->isReadOnly());
            EXPECT_TRUE(u.Text7->hasFocus());
            EXPECT_EQ(StartMode, 0);
            EXPECT_EQ(EnteredNationalCode, u"پیشین"_s);
            // Only refused cases unload here, because an admitted Start has already closed the
            // form.
            form.Unload();
        }
    }
}

TEST_F(ExamFormTest, AClassWithoutTraineesGetsTheMessageAndNoPicker) {
    // Class 5 has no trainee rows, because SetUp filled Karamooz3 only.
    ClassNumberText = u"5"_s;
    MakeLesson(u"ریاضی"_s, 20);
    ExamForm &form = open();
    choose(form, u"ریاضی"_s);
    QTest::mouseClick(form.ui().Cmd_Select, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, NoTrainees);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_TRUE(msgs.Last().titleGiven && msgs.Last().title.isEmpty());
    // The picker must never be opened modally, nor be left loaded without having been opened.
    EXPECT_TRUE(std::find(modal.opened.begin(), modal.opened.end(), u"SelectForm"_s) == modal.opened.end());
    EXPECT_FALSE(Forms::Exists<SelectForm>() && Forms::Get<SelectForm>().IsLoaded());
    form.Unload();
}

TEST_F(ExamFormTest, CancelClosesAndStoresNothing) {
    MakeLesson(u"ریاضی"_s, 20);
    ExamForm &form = readyWithTrainee7();
    QTest::keyClicks(form.ui().Text7, u"1270364898"_s);
    QTest::mouseClick(form.ui().Cmd_Cancel, Qt::LeftButton);
    // Cancel closes the form with the shared mode, lesson and code still at their reset values,
    // although a trainee and a code were entered.
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(StartMode, 0);
    EXPECT_TRUE(CurrentLessonName.isEmpty());
    EXPECT_TRUE(EnteredNationalCode.isEmpty());

    // Opened again, it starts from its design state.
    ExamForm &again = open();
    EXPECT_TRUE(again.ui().Text5->text().isEmpty());
    EXPECT_FALSE(again.ui().Text7->isVisible());
    EXPECT_FALSE(again.ui().Cmd_Start->isEnabled());
    again.Unload();
}

} // namespace


// Another workstation holds the file at the load, the lesson choice and the trainee picker: each waits with
// the window painting, and a wait the user gives up is told as busy, never as missing or unreadable.
TEST_F(ExamFormTest, TheLessonChoiceAndThePickerWaitForAHeldFileAndTellItAsBusy) {
    MakeLesson(u"ریاضی"_s, 20, 20);
    // The lock is taken before open, so the load itself has to wait for the file to be released.
    FileLock atLoad(DatabasePath(), 200);
    ExamForm &form = open();
    auto &u = form.ui();
    // The hold is over by the time the load returns, so the load waited for it instead of failing.
    EXPECT_FALSE(atLoad.Held());
    EXPECT_EQ(u.DarsCombo->count(), 1);
    EXPECT_EQ(u.txttellumo->text(), u"-1"_s);
    {
        FileLock other(DatabasePath(), 200);
        choose(form, u"ریاضی"_s);
        EXPECT_FALSE(other.Held());
        // A positive paint count shows that the window kept repainting during the wait.
        EXPECT_GT(other.PaintsWhileHeld(), 0);
        EXPECT_EQ(u.Text1->text(), u"20"_s);
        EXPECT_TRUE(u.Option1->isEnabled());
    }
    {
        FileLock other(DatabasePath(), 200);
        pick(form, 7);
        EXPECT_FALSE(other.Held());
        EXPECT_GT(other.PaintsWhileHeld(), 0);
        EXPECT_EQ(u.Text5->text(), u"نرگس  توکلی"_s);
    }
    EXPECT_TRUE(msgs.calls.empty()) << fmt(msgs.calls.front().text);

    // Patience is lowered while each later lock is held much longer, so the wait always reaches
    // the question about continuing.
    Db::SetBusyPatience(50);
    const std::vector<std::pair<const char *, std::function<void()>>> givenUp = {
        {"picker", [&] { QTest::mouseClick(u.Cmd_Select, Qt::LeftButton); }},
        {"lesson choice", [&] { choose(form, u"ریاضی"_s); }},
    };
    for (const auto &[what, run] : givenUp) {
        SCOPED_TRACE(what);
        msgs.Clear();
        FileLock other(DatabasePath(), 5000);
        // Answering No to the question about continuing stops the wait, which must then give
        // exactly the busy message as a second call.
        msgs.Answer(Msg::vbNo);
        run();
        ASSERT_EQ(msgs.calls.size(), 2u);
        EXPECT_EQ(msgs.calls[0].text, BusyTexts::KeepWaiting);
        EXPECT_EQ(msgs.calls[1].text, BusyTexts::Busy);
        EXPECT_EQ(msgs.calls[1].style, 48);
        EXPECT_TRUE(msgs.calls[1].titleGiven && msgs.calls[1].title.isEmpty());
    }
    // The given-up lesson choice leaves the bank boxes empty and Start disabled, and the given-up
    // picker leaves no picker loaded.
    EXPECT_TRUE(u.Text1->text().isEmpty());
    EXPECT_FALSE(u.Cmd_Start->isEnabled());
    EXPECT_FALSE(Forms::Exists<SelectForm>() && Forms::Get<SelectForm>().IsLoaded());
    form.Unload();
}
