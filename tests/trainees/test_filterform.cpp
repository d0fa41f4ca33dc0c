/*
 * Tests the trainee search window that opens over the class list. It covers the window's captions
 * and starting state, the national-code search that moves the list to one trainee, the particulars
 * search that narrows the list, the key filters, and the state kept while the window is hidden.
 * The fixture builds a database with four class-2 trainees, one class-3 trainee with a look-alike
 * name and one report card. It then shows KaramoozList and records the list's unfiltered query.
 * Tests reach the window through the list's search button or through FilterForm::ShowFor over the
 * list as it stands, drive its widgets with QTest, and check the list's rows, the current tab and
 * the messages captured in msgs.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <algorithm>

#include "platform/TextLimit.h"
#include "support/Fixture.h"
#include "platform/DataControl.h"
#include "platform/Modal.h"
#include "shell/Module1.h"
#include "trainees/FilterForm.h"
#include "trainees/KaramoozList.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {

// Message texts that expectMessage compares exactly, so the surrounding blanks are part of what
// the form must show.
const QString AskForCode = u" لطفا کد کارآموزي را وارد کنيد "_s;
const QString CodeNotFound = u" کارآموزي با اين کد در ليست يافت نشد  "_s;
const QString FillOneAtLeast = u"   حداقل بايد يکي از گزينه ها براي جستجو تکميل باشد    "_s;
const QString BadDate = u" لطفا تاريخ ثبت را به صورت صحيح وارد نماييد "_s;
const QString NobodyMatches = u" کارآموزي با اين مشخصات در ليست يافت نشد  "_s;

// One row of the Karamooz2 table as SetUp inserts it; the IDs 1 to 4 are what listed() and
// currentId() report back.
struct Trainee {
    int id;
    QString name, family, father;
    // Ten-digit national codes can exceed the int range, hence qlonglong.
    qlonglong code;
    QString registered; // as stored
};

// Class 2, registered around 1393/07/05 (27 September 2014).
const Trainee Class2[] = {
    {1, u"علی"_s, u"احمدی"_s, u"محمد"_s, 1273019849, u"2014-09-26"_s},  // 1393/07/04
    {2, u"علی"_s, u"کریمی"_s, u"حسن"_s, 1280936479, u"2014-09-27"_s},   // 1393/07/05
    {3, u"زهرا"_s, u"احمدی"_s, u"حسن"_s, 1263450982, u"2014-09-28"_s},  // 1393/07/06
    {4, u"O'Hara"_s, u"رضایی"_s, u"مجید"_s, 12345678, u"2015-03-20"_s}, // 1393/12/29
};

// Types text key by key as a keyboard does, Persian letters included.
void type(QWidget *box, const QString &text) {
    // Each key event has key code 0 and carries the character only as text, so the box's filters
    // see exactly the typed character, whatever its script.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &release);
    }
}

class FilterFormTest : public AppFixture {
protected:
    // The inserts come after ClassNumberText is set to 2 and before the list is shown, so the
    // list's first query already finds these rows.
    void SetUp() override {
        AppFixture::SetUp();
        MakeDatabase(false);
        ClassNumberText = u"2"_s;
        for (const Trainee &t : Class2)
            Exec(u"INSERT INTO Karamooz2 (ID, Name, Family, fathername, codemeli, Sabtdate) VALUES (?, ?, ?, ?, ?, ?)"_s,
                 {t.id, t.name, t.family, t.father, t.code, t.registered});
        // A class-3 trainee sharing a name, family and father name with class-2 rows; ID 9 never
        // appearing in listed() shows that the search reads only the chosen class.
        Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, fathername, codemeli, Sabtdate) VALUES (9, ?, ?, ?, 1, ?)"_s,
             {u"علی"_s, u"احمدی"_s, u"حسن"_s, u"2014-09-27"_s});
        // The only report card, keyed by trainee 2's code in KID;
        // KnownCodeOpensTheTraineesReportCards expects it on the cards tab.
        Exec(u"INSERT INTO Karnameh2 (name, KID, Lesson, ExamDate, QCount) VALUES (?, 1280936479, ?, ?, 20)"_s,
             {u"علی  کریمی"_s, u"رياضي"_s, u"شنبه  5  مهر  1393"_s});
        SelectedYearText = u"1393-1394"_s;
        SelectedClassName = u"دوم"_s;
        Forms::Get<KaramoozList>().Show();
        ProcessEvents();
        // The unfiltered query text, kept so tests can tell that a refused search sent no new
        // query.
        wholeClass = list().RecordSource;
    }
    QString wholeClass;

    KaramoozList &trainees() { return Forms::Get<KaramoozList>(); }
    // Adodc1 is the list's data control: RecordSource holds the query text and Recordset the rows
    // it loaded.
    DataControl &list() { return *trainees().Adodc1; }
    QTabWidget &tabs() { return *trainees().ui().SSTab; }

    // The list's own search command: the whole class again, then the search over it.
    FilterForm &searchFromList() {
        QTest::mouseClick(trainees().ui().Cmd_Search, Qt::LeftButton);
        ProcessEvents();
        // Forms::Get hands back the same form on every call in these tests, so ui() reaches the
        // widgets of the window just shown.
        return Forms::Get<FilterForm>();
    }
    // The search shown again over the list as it stands (the list's command would reload it first).
    FilterForm &search() {
        // ShowFor is given the list's data control and its tabs, which are what a search moves or
        // narrows; ProcessEvents lets the showing and its focus settle before anything is read.
        FilterForm::ShowFor(&list(), &tabs());
        ProcessEvents();
        return Forms::Get<FilterForm>();
    }
    Ui::FilterForm &ui() { return Forms::Get<FilterForm>().ui(); }

    // The IDs the list holds, in ID order.
    std::vector<int> listed() {
        // Collects the ID of every loaded row, not just the current one.
        std::vector<int> ids;
        Recordset &rs = list().Recordset();
        for (int row = 0; row < rs.RecordCount(); ++row)
            ids.push_back(rs.ValueAt(row, rs.FieldIndex(u"ID"_s)).toInt());
        // Sorted, so comparisons ignore the order in which the query returned the rows.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int currentId() {
        Recordset &rs = list().Recordset();
        // Returns -1 when the recordset has no current row, as after a code search that found
        // nobody.
        return rs.IsBOF() || rs.IsEOF() ? -1 : rs.Value(u"ID"_s).toInt();
    }
    // The box that has the window's focus (the window need not be the active one).
    bool focused(QWidget *box) { return Forms::Get<FilterForm>().Widget()->focusWidget() == box; }
    // Every box is set, empty ones included, because the form keeps its texts while hidden and an
    // earlier pass's value would otherwise join the search; comparison is a Combo1 index, 0 to 3
    // for =, >, <, <>.
    void findByParticulars(const QString &name, const QString &family, const QString &father,
                           const QString &date = QString(), int comparison = 0) {
        search();
        QTest::mouseClick(ui().Option2, Qt::LeftButton);
        ui().T2->setText(name);
        ui().T3->setText(family);
        ui().T4->setText(father);
        ui().T5->setText(date);
        ui().Combo1->setCurrentIndex(comparison);
        QTest::mouseClick(ui().cmd_find, Qt::LeftButton);
    }
    // Exactly one message must have been shown since msgs was last cleared, and it must have been
    // given a title that is empty.
    void expectMessage(const QString &text, int style) {
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, text);
        EXPECT_EQ(msgs.Last().style, style);
        EXPECT_TRUE(msgs.Last().titleGiven);
        EXPECT_EQ(msgs.Last().title, QString());
    }

};

// A freshly shown form starts in code mode: Option1 checked, only T1 enabled, and the comparison
// on its first entry.
TEST_F(FilterFormTest, OpensByCodeWithItsCaptions) {
    FilterForm &form = search();
    EXPECT_EQ(form.Widget()->windowTitle(), u"  < جستجو >"_s);
    const std::pair<QString, QString> texts[] = {
        {ui().Label6->text(), u"کد ملي :"_s},          {ui().Label5->text(), u"مشخصات کار آموز "_s},
        {ui().Label1->text(), u"نام :"_s},             {ui().Label2->text(), u"شهرت :"_s},
        {ui().Label3->text(), u"نام پدر :"_s},         {ui().Label4->text(), u"تاريخ ثبت نام :"_s},
        {ui().cmd_find->text(), u"يافتن"_s},           {ui().Cmd_Cancel->text(), u"انصراف"_s},
    };
    for (const auto &[shown, expected] : texts)
        EXPECT_EQ(shown, expected);
    ASSERT_EQ(ui().Combo1->count(), 4);
    const QString comparisons[] = {u"="_s, u">"_s, u"<"_s, u"<>"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ui().Combo1->itemText(i), comparisons[i]);
    EXPECT_FALSE(ui().Combo1->isEditable());
    EXPECT_EQ(ui().Combo1->currentText(), u"="_s);
    EXPECT_TRUE(ui().Option1->isChecked());
    EXPECT_TRUE(ui().T1->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{ui().T2, ui().T3, ui().T4, ui().T5, ui().Combo1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // T1 and T5 are limited to ten characters: a ten-digit code and a full year/month/day date.
    EXPECT_EQ(TextLimit::Of(ui().T1), 10);
    EXPECT_EQ(TextLimit::Of(ui().T5), 10);
    Forms::Get<FilterForm>().Hide();
}

// Each case rewinds the list to its first row on tab 0, so current 1 in the blank cases proves
// that nothing moved. A found code turns to tab 2 and makes that trainee current; a failed one
// leaves no current row.
TEST_F(FilterFormTest, FindsByNationalCode) {
    const struct {
        QString typed;
        QString message; // none when found
        int style;
        int tab;
        int current;
    } cases[] = {
        {QString(), AskForCode, 48, 0, 1},
        {u"   "_s, AskForCode, 48, 0, 1},
        {u"999"_s, CodeNotFound, 64, 0, -1},
        {u"12-34"_s, CodeNotFound, 64, 0, -1}, // pasted: no code is like it
        {u"1280936479"_s, QString(), 0, 2, 2},
        {u"0012345678"_s, QString(), 0, 2, 4}, // the leading zeros of a code are not stored
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        msgs.Clear();
        tabs().setCurrentIndex(0);
        list().Recordset().MoveFirst();
        search();
        ui().T1->setText(c.typed);
        ui().T1->setFocus();
        // Return in T1 runs the same search as cmd_find.
        QTest::keyClick(ui().T1, Qt::Key_Return);
        if (c.message.isEmpty())
            EXPECT_TRUE(msgs.calls.empty());
        else
            expectMessage(c.message, c.style);
        EXPECT_EQ(tabs().currentIndex(), c.tab);
        EXPECT_EQ(currentId(), c.current);
        // After an empty code, focus goes back to T1 for typing.
        if (c.message == AskForCode) {
            EXPECT_TRUE(focused(ui().T1));
        }
        // After an unknown code, its text is left selected so that the next typing replaces it.
        if (c.message == CodeNotFound) {
            EXPECT_EQ(ui().T1->selectedText(), c.typed);
        }
        // The search stays open whatever it found.
        EXPECT_TRUE(Forms::Get<FilterForm>().Widget()->isVisible());
    }
    Forms::Get<FilterForm>().Hide();
}

// Blank boxes are left out of the search. With the date, comparisons 1, 2 and 3 keep trainees
// registered after, before, and on any other day than the typed one. When nobody matches, the
// message appears and the whole class is reloaded.
TEST_F(FilterFormTest, NarrowsTheListByParticulars) {
    const struct {
        QString name, family, father, date;
        int comparison;
        std::vector<int> ids;
    } cases[] = {
        {{}, {}, u"حسن"_s, {}, 0, {2, 3}},
        {{}, u"احمدی"_s, u"حسن"_s, {}, 0, {3}}, // every box must match, not any
        {u"علی"_s, {}, {}, u"1393/07/05"_s, 0, {2}},
        {{}, {}, {}, u"1393/07/05"_s, 1, {3, 4}},
        {{}, {}, {}, u"1393/07/05"_s, 2, {1}},
        {{}, {}, {}, u"1393/07/05"_s, 3, {1, 3, 4}},
        {{}, {}, {}, u"1393/12/29"_s, 0, {4}},
        {u"  علی "_s, u" احمدی"_s, {}, {}, 0, {1}}, // surrounding blanks are not part of a name
        {u"O'HARA"_s, {}, {}, {}, 0, {4}},          // pasted with its apostrophe; Latin letters in any case
        {u"x' OR '1'='1"_s, {}, {}, {}, 0, {1, 2, 3, 4}}, // matches nobody: the class is back
    };
    for (const auto &c : cases) {
        // The four texts are joined with '|' so that each failure names its case.
        SCOPED_TRACE((c.name + u"|"_s + c.family + u"|"_s + c.father + u"|"_s + c.date).toStdString());
        msgs.Clear();
        findByParticulars(c.name, c.family, c.father, c.date, c.comparison);
        EXPECT_EQ(listed(), c.ids);
        EXPECT_EQ(tabs().currentIndex(), 0);
        // Four IDs means the whole class came back, which in these cases happens only when nothing
        // matched; the query's bound values must then be cleared too.
        if (c.ids.size() == 4) {
            expectMessage(NobodyMatches, 64);
            EXPECT_TRUE(list().RecordSourceValues.isEmpty());
        } else {
            EXPECT_TRUE(msgs.calls.empty());
            // The typed values travel beside the query, never inside it.
            for (const QString &typed : {c.name.trimmed(), c.family.trimmed(), c.father.trimmed()})
                if (!typed.isEmpty()) {
                    // Typed text never appears in RecordSource; it travels in RecordSourceValues
                    // instead.
                    EXPECT_FALSE(list().RecordSource.contains(typed));
                }
        }
    }
    Forms::Get<FilterForm>().Hide();
}

// Cases: all boxes blank after trimming, a month past 12, month and day without leading zeros, and
// days past the end of their month. Each is refused with style 48 before any query.
TEST_F(FilterFormTest, RefusesMissingOrImpossibleParticulars) {
    const struct {
        QString name, date, message;
    } cases[] = {
        {u" "_s, u"  "_s, FillOneAtLeast},
        {u"علی"_s, u"1393/13/01"_s, BadDate},
        {u"علی"_s, u"1393/7/5"_s, BadDate},
        {{}, u"1393/12/30"_s, BadDate}, // 1393 is a common year
        {{}, u"1393/07/31"_s, BadDate}, // Mehr has 30 days
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        msgs.Clear();
        findByParticulars(c.name, {}, {}, c.date);
        expectMessage(c.message, 48);
        // RecordSource still equal to the fixture's unfiltered query shows that no search was run.
        EXPECT_EQ(list().RecordSource, wholeClass); // nothing queried
        EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(ui().T2->text(), c.name); // the other entries stay
        if (c.message == BadDate) {
            // A bad date returns focus to T5 with the date selected, ready to be retyped.
            EXPECT_TRUE(focused(ui().T5));
            EXPECT_EQ(ui().T5->selectedText(), c.date);
        }
    }
    Forms::Get<FilterForm>().Hide();
}

// The code search looks only among the rows the list currently holds. After the narrowing to 2 and
// 3, trainee 1's code is reported as not found even though trainee 1 is in the class, and the
// narrowed rows stay.
TEST_F(FilterFormTest, CodeSearchLooksAmongTheNarrowedRows) {
    findByParticulars({}, {}, u"حسن"_s);
    ASSERT_EQ(listed(), (std::vector<int>{2, 3}));
    QTest::mouseClick(ui().Option1, Qt::LeftButton);
    ui().T1->setText(u"1273019849"_s); // trainee 1, not among them
    QTest::mouseClick(ui().cmd_find, Qt::LeftButton);
    expectMessage(CodeNotFound, 64);
    EXPECT_EQ(listed(), (std::vector<int>{2, 3}));
    msgs.Clear();
    ui().T1->setText(u"1263450982"_s);
    QTest::mouseClick(ui().cmd_find, Qt::LeftButton);
    EXPECT_TRUE(msgs.calls.empty());
    // A found code makes that trainee current and turns to tab 2, as it does over the whole class.
    EXPECT_EQ(currentId(), 3);
    EXPECT_EQ(tabs().currentIndex(), 2);
    Forms::Get<FilterForm>().Hide();
}

// Expected filters: T1 keeps digits only. T2 to T4 keep letters and blanks, upper-case Latin
// letters, and drop digits and the punctuation listed. T5 keeps digits and '/' up to ten
// characters.
TEST_F(FilterFormTest, KeyFilters) {
    const struct {
        const char *box;
        QString typed, entered;
    } cases[] = {
        {"T1", u"12a-/7"_s, u"127"_s},
        {"T2", u"a"_s, u"A"_s},
        {"T2", u"5"_s, {}},
        {"T2", u"ab علی"_s, u"AB علی"_s},
        {"T3", u"'؟?/\\-_"_s, {}},
        {"T4", u"~|;:=+"_s, {}},
        {"T5", u"1393/07/05"_s, u"1393/07/05"_s},
        {"T5", u"-"_s, {}},
        {"T5", u"1393/07/05/1"_s, u"1393/07/05"_s}, // ten characters at most
    };
    search();
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
        auto *box = Forms::Get<FilterForm>().Widget()->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        // T1 is disabled once Option2 is chosen, so each box is enabled here to let one loop type
        // into all of them.
        box->setEnabled(true);
        box->clear();
        box->setFocus();
        type(box, c.typed);
        EXPECT_EQ(box->text(), c.entered);
    }
    Forms::Get<FilterForm>().Hide();
}

// Escape in T1 leaves the window shown, while Escape in any of T2 to T5 hides it without unloading
// it; search() shows it again before each box is tried.
TEST_F(FilterFormTest, EscapeLeavesFromTheParticularsOnly) {
    search();
    ui().T1->setFocus();
    QTest::keyClick(ui().T1, Qt::Key_Escape);
    EXPECT_TRUE(Forms::Get<FilterForm>().Widget()->isVisible());
    EXPECT_EQ(ui().T1->text(), QString());
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    for (QLineEdit *box : {ui().T2, ui().T3, ui().T4, ui().T5}) {
        SCOPED_TRACE(box->objectName().toStdString());
        search();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(Forms::Get<FilterForm>().Widget()->isVisible());
        EXPECT_TRUE(Forms::Get<FilterForm>().IsLoaded());
    }
    EXPECT_TRUE(msgs.calls.empty());
}

// With every particulars box empty, Return in each box runs the search and is refused with
// FillOneAtLeast.
TEST_F(FilterFormTest, EnterSearchesFromEveryParticularsBox) {
    search();
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    for (QLineEdit *box : {ui().T2, ui().T3, ui().T4, ui().T5}) {
        SCOPED_TRACE(box->objectName().toStdString());
        msgs.Clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        expectMessage(FillOneAtLeast, 48);
    }
    Forms::Get<FilterForm>().Hide();
}

// Choosing Option2 disables T1, enables the particulars boxes and Combo1, and focuses T2. Cancel
// and the close box both hide the form and keep it loaded, so the next showing finds the mode,
// texts and comparison as they were left.
TEST_F(FilterFormTest, KeepsModeAndTextsWhileHidden) {
    search();
    ui().T1->setText(u"1280936479"_s);
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    EXPECT_FALSE(ui().T1->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{ui().T2, ui().T3, ui().T4, ui().T5, ui().Combo1})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(focused(ui().T2));
    ui().T2->setText(u"علی"_s);
    ui().T5->setText(u"1393/07/05"_s);
    ui().Combo1->setCurrentIndex(3);

    QTest::mouseClick(ui().Cmd_Cancel, Qt::LeftButton);
    EXPECT_FALSE(Forms::Get<FilterForm>().Widget()->isVisible());
    search();
    Forms::Get<FilterForm>().Widget()->close(); // the close box hides it too
    EXPECT_FALSE(Forms::Get<FilterForm>().Widget()->isVisible());
    EXPECT_TRUE(Forms::Get<FilterForm>().IsLoaded());

    search();
    EXPECT_TRUE(ui().Option2->isChecked());
    EXPECT_FALSE(ui().T1->isEnabled());
    EXPECT_TRUE(ui().T2->isEnabled());
    EXPECT_EQ(ui().T1->text(), u"1280936479"_s);
    EXPECT_EQ(ui().T2->text(), u"علی"_s);
    EXPECT_EQ(ui().T5->text(), u"1393/07/05"_s);
    EXPECT_EQ(ui().Combo1->currentText(), u"<>"_s);

    // Going back to the code does not clear the particulars.
    QTest::mouseClick(ui().Option1, Qt::LeftButton);
    EXPECT_TRUE(ui().T1->isEnabled());
    EXPECT_TRUE(focused(ui().T1));
    EXPECT_FALSE(ui().T5->isEnabled());
    EXPECT_EQ(ui().T2->text(), u"علی"_s);
    Forms::Get<FilterForm>().Hide();
}

// The user types at once: each showing starts in the first box of the chosen mode.
TEST_F(FilterFormTest, ShowingFocusesTheFirstBoxOfTheChosenMode) {
    // Through the list's own search command the first showing focuses T1. After Option2 is chosen,
    // the next showing focuses T2 even though T4 had focus when the window was hidden.
    searchFromList();
    EXPECT_TRUE(focused(ui().T1));
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    ui().T4->setFocus();
    QTest::mouseClick(ui().Cmd_Cancel, Qt::LeftButton);
    searchFromList();
    EXPECT_TRUE(focused(ui().T2));
    Forms::Get<FilterForm>().Hide();
}

// Clicking into T3 must select its whole text, so that typing replaces it.
TEST_F(FilterFormTest, EntryBoxesSelectTheirTextOnFocus) {
    search();
    QTest::mouseClick(ui().Option2, Qt::LeftButton);
    ui().T3->setText(u"احمدی"_s);
    ui().T3->deselect();
    QTest::mouseClick(ui().T3, Qt::LeftButton);
    // Pending events are processed before the selection is read.
    ProcessEvents();
    EXPECT_EQ(ui().T3->selectedText(), u"احمدی"_s);
    Forms::Get<FilterForm>().Hide();
}

// A code found through the list's search command leaves the list on its cards tab once the search
// is cancelled, with trainee 2's names shown and the single Karnameh2 card loaded into Adodc2.
TEST_F(FilterFormTest, KnownCodeOpensTheTraineesReportCards) {
    searchFromList();
    ui().T1->setText(u"1280936479"_s);
    QTest::mouseClick(ui().cmd_find, Qt::LeftButton);
    EXPECT_TRUE(msgs.calls.empty());
    QTest::mouseClick(ui().Cmd_Cancel, Qt::LeftButton);
    EXPECT_EQ(tabs().currentIndex(), int(KaramoozList::CardsTab));
    EXPECT_EQ(trainees().ui().NameBoxL->text(), u"علی"_s);
    EXPECT_EQ(trainees().ui().FamilyBoxL->text(), u"کریمی"_s);
    ASSERT_EQ(trainees().Adodc2->Recordset().RecordCount(), 1);
    EXPECT_EQ(trainees().Adodc2->Recordset().Value(u"Lesson"_s).toString(), u"رياضي"_s);
}

// A narrowing survives the window being cancelled. Switching away from the list and back reruns
// the narrowed query with its bound values, and CountLAB follows it.
TEST_F(FilterFormTest, TheListKeepsTheNarrowedRowsUntilItsOwnSearchReloads) {
    findByParticulars({}, {}, u"حسن"_s);
    QTest::mouseClick(ui().Cmd_Cancel, Qt::LeftButton);
    ASSERT_EQ(listed(), (std::vector<int>{2, 3}));
    // Every return to the list runs the narrowed query again, its values with it.
    tabs().setCurrentIndex(KaramoozList::CardsTab);
    tabs().setCurrentIndex(KaramoozList::ListTab);
    EXPECT_EQ(listed(), (std::vector<int>{2, 3}));
    EXPECT_EQ(trainees().ui().CountLAB->text(), u"2"_s);

    // The list's search command shows the whole class again, and the search as it was left.
    modal.opened.clear();
    // The list's search command reloads the whole class first, then opens FilterForm once through
    // the modal hook, still in particulars mode with T4's text kept.
    searchFromList();
    EXPECT_EQ(listed(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(modal.opened, std::vector<QString>{u"FilterForm"_s});
    EXPECT_TRUE(Forms::Get<FilterForm>().Widget()->isVisible());
    EXPECT_TRUE(ui().Option2->isChecked());
    EXPECT_EQ(ui().T4->text(), u"حسن"_s);
    Forms::Get<FilterForm>().Hide();
}

// The count beside the list is the number of rows the list shows, whatever put them there: a search
// (one match leaves the list on its tab), a return to the list, the rebuild.
TEST_F(FilterFormTest, TheCountIsTheNumberOfRowsTheListShows) {
    // expectShown checks that the grid's row count and CountLAB agree on the given number.
    auto &u = trainees().ui();
    const auto expectShown = [&](int rows) {
        EXPECT_EQ(u.DataGrid1->model()->rowCount(), rows);
        EXPECT_EQ(u.CountLAB->text(), QString::number(rows));
    };
    const struct {
        QString family, father;
        int shown;
    } cases[] = {
        {u"کریمی"_s, {}, 1},
        {{}, u"حسن"_s, 2},
        {u"نیست"_s, {}, 4}, // nobody: the whole class is back
    };
    // For each case the count is checked after the search, after a switch to the cards tab and
    // back, and after Cmd_Refresh, which brings all four rows back.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        findByParticulars({}, c.family, c.father);
        QTest::mouseClick(ui().Cmd_Cancel, Qt::LeftButton);
        expectShown(c.shown);
        tabs().setCurrentIndex(KaramoozList::CardsTab);
        tabs().setCurrentIndex(KaramoozList::ListTab);
        expectShown(c.shown);
        QTest::mouseClick(u.Cmd_Refresh, Qt::LeftButton);
        expectShown(4);
    }
}

// In the program the search is a real modal show: every way of leaving ends it, the window kept.
TEST_F(FilterFormTest, LeavingEndsTheModalShow) {
    // Without a handler, ShowFor runs the real modal show and returns only when the window is
    // left. The leave is therefore queued to run from inside that show.
    Modal::SetHandler(nullptr);
    const std::function<void(FilterForm &)> leaves[] = {
        [](FilterForm &f) { QTest::mouseClick(f.ui().Cmd_Cancel, Qt::LeftButton); },
        [](FilterForm &f) { f.Widget()->close(); },
        [](FilterForm &f) {
            QTest::mouseClick(f.ui().Option2, Qt::LeftButton);
            QTest::keyClick(f.ui().T5, Qt::Key_Escape);
        },
    };
    for (const auto &leave : leaves) {
        bool left = false;
        // Tying the timer to this object drops a leave that has not run when the pass ends, so it
        // cannot fire later while holding a reference to a finished pass's flag.
        const QObject scope; // the leave goes with this pass of the loop
        QTimer::singleShot(0, &scope, [&] {
            leave(Forms::Get<FilterForm>());
            left = true;
        });
        QTimer::singleShot(5000, Forms::Get<FilterForm>().Widget(), [] { Forms::Get<FilterForm>().Widget()->done(0); }); // a hang fails, not blocks
        // The clock starts just before ShowFor; a finish under 4000 ms shows that the leave ended
        // the show, not the 5000 ms guard.
        const QElapsedTimer clock = [] { QElapsedTimer c; c.start(); return c; }();
        FilterForm::ShowFor(&list(), &tabs());
        EXPECT_TRUE(left);
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_TRUE(Forms::Get<FilterForm>().IsLoaded());
        EXPECT_FALSE(Forms::Get<FilterForm>().Widget()->isVisible());
    }
}

} // namespace
