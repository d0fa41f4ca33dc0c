#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "TraineeFixture.h"
#include "support/ClosedFolder.h"
#include "platform/DataControl.h"
#include "shell/Module1.h"
#include "trainees/KaramoozList.h"
#include "trainees/TraineeListReport.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {
const QString PrintUnreadable = u" ليست کارآموزان براي چاپ از پايگاه داده خوانده نشد "_s;

class ListPrintTest : public TraineeFixture {
protected:

    // Presses the print button; the preview prints to a PDF file, whose text comes back in reading order.
    QString PrintedText() {
        const QString file = PrintToPdf();
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, {file, u"-"_s});
        if (!pdftotext.waitForFinished(20000))
            return QString();
        return PlainLetters(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    }
    // The PDF holds the letters' joined forms and direction marks: compare plain letters.
    static QString PlainLetters(const QString &pdfText) {
        QString text = pdfText.normalized(QString::NormalizationForm_KC);
        text.remove(QRegularExpression(u"[\u200e\u200f\u202a-\u202e\u2066-\u2069]"_s));
        return text;
    }

    // A word of the PDF's text layer where the PDF says it lies, in points from the page's top left.
    struct Word {
        QString text;
        QRectF box;
        int page;
    };
    // The words as pdftotext -bbox places them; a right-to-left word comes back in reading order.
    QList<Word> PrintedWords() {
        const QString file = PrintToPdf();
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, file, u"-"_s});
        if (!pdftotext.waitForFinished(20000))
            return {};
        static const QRegularExpression page(u"<page "_s);
        static const QRegularExpression word(
            uR"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"_s);
        QList<Word> words;
        int pages = 0;
        for (const QString &line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n')) {
            if (line.contains(page))
                ++pages;
            const QRegularExpressionMatch m = word.match(line);
            if (!m.hasMatch())
                continue;
            // Joined forms are reversed before they are split into letters.
            QString text = m.captured(5);
            if (text.contains(QRegularExpression(u"\\p{Arabic}"_s)))
                std::reverse(text.begin(), text.end());
            text = PlainLetters(text);
            words << Word{text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          pages};
        }
        return words;
    }
    static const Word *Find(const QList<Word> &words, const QString &text, int nth = 0) {
        for (const Word &w : words)
            if (w.text == text && nth-- == 0)
                return &w;
        return nullptr;
    }
    // The words on the line of the given word, right to left.
    static QList<Word> LineOf(const QList<Word> &words, const Word &of) {
        QList<Word> same;
        for (const Word &word : words)
            if (word.page == of.page && std::abs(word.box.top() - of.box.top()) < 1)
                same << word;
        std::sort(same.begin(), same.end(), [](const Word &a, const Word &b) { return a.box.right() > b.box.right(); });
        return same;
    }
    // The headings on the line of the given heading word, right to left, each with the right edge of its
    // text: words that no column gap parts make one heading.
    struct Heading {
        QString text;
        qreal right;
    };
    static QList<Heading> HeadingsBeside(const QList<Word> &words, const Word &heading) {
        QList<Heading> headings;
        qreal left = 1e9;
        for (const Word &word : LineOf(words, heading)) {
            if (left - word.box.right() > 4)
                headings << Heading{word.text, word.box.right()};
            else
                headings.last().text += u' ' + word.text;
            left = word.box.left();
        }
        return headings;
    }
    static QStringList TextsOf(const QList<Heading> &headings) {
        QStringList texts;
        for (const Heading &heading : headings)
            texts << heading.text;
        return texts;
    }
    static const QStringList &ListHeadings() {
        static const QStringList headings = {u"رديف"_s,    u"جنسيت"_s,          u"نام"_s,       u"نام خانوادگي"_s,
                                             u"کلاس"_s,    u"شماره شناسنامه"_s, u"تاريخ تولد"_s, u"نام پدر"_s,
                                             u"کد ملي"_s,  u"نشاني"_s,          u"تاريخ ثبت نام"_s};
        return headings;
    }

    // Presses the print button; the preview prints to a PDF file.
    QString PrintToPdf() {
        const QString file = temp.filePath(u"list-%1.pdf"_s.arg(++m_prints));
        modal.On(TraineeListReport::WindowName, [&](QDialog &dialog) {
            barHiddenAtPreview = !u().PBar1->isVisible() && u().PBar1->value() == 0;
            previewPages = dialog.findChild<QPrintPreviewWidget *>()->pageCount();
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setPageOrientation(QPageLayout::Landscape);
            pdf.setOutputFileName(file);
            emit static_cast<QPrintPreviewDialog &>(dialog).paintRequested(&pdf);
        });
        QTest::mouseClick(u().Cmd_Print, Qt::LeftButton);
        return file;
    }
    // Presses the print button and prints to file with the preview's print button, as the user
    // does (with an ordinary user's file permissions, where asked); whether the preview stayed open
    // after it.
    bool PrintThroughThePreview(const QString &file, bool asOrdinaryUser = false) {
        bool stayed = false;
        modal.On(TraineeListReport::WindowName, [&](QDialog &dialog) {
            auto &preview = static_cast<QPrintPreviewDialog &>(dialog);
            preview.printer()->setOutputFormat(QPrinter::PdfFormat);
            preview.printer()->setOutputFileName(file);
            {
                std::optional<AsOrdinaryUser> user;
                if (asOrdinaryUser)
                    user.emplace();
                preview.findChild<QPrintPreviewWidget *>()->print();
            }
            preview.accept();
            stayed = preview.isVisible();
        });
        QTest::mouseClick(u().Cmd_Print, Qt::LeftButton);
        return stayed;
    }
    // Where each text first appears after the one before; -1 where it does not.
    static QList<qsizetype> InReadingOrder(const QString &text, const QStringList &parts) {
        QList<qsizetype> at;
        qsizetype from = 0;
        for (const QString &part : parts) {
            const qsizetype i = text.indexOf(part, from);
            at << i;
            if (i >= 0)
                from = i + part.size();
        }
        return at;
    }

    bool barHiddenAtPreview = false;
    int previewPages = 0;

private:
    int m_prints = 0;
};

TEST_F(ListPrintTest, PrintsTheClassInTheQueryOrderUnderItsTitleAndHeadings) {
    OpenList();
    const QString text = PrintedText();
    EXPECT_TRUE(barHiddenAtPreview);
    EXPECT_EQ(LoopIndex.toInt(), 100);
    for (const QString &part : {u"ليست کارآموزان"_s, u"سال تحصيلي 90-1389"_s, u"کلاس سوم"_s, u"رديف"_s,
                                u"خانوادگي"_s, u"تاريخ ثبت نام"_s, u"احمدی"_s, u"ملکی"_s, u"توکلی"_s,
                                u"1403/06/04"_s, u"1295218471"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // The query's order, not the grid's: the rows as stored.
    EXPECT_FALSE(InReadingOrder(text, {u"زهرا"_s, u"محمدرضا"_s, u"نرگس"_s}).contains(-1)) << text.toStdString();
    EXPECT_EQ(GridIds(), (QList<int>{3, 7, 12})); // the list itself stays as it was
}

TEST_F(ListPrintTest, ALongListRunsOverNumberedPagesWithTheHeadingsOnEach) {
    QStringList names;
    for (int i = 0; i < 80; ++i) {
        names << u"نام%1"_s.arg(100 + i);
        Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, codemeli) VALUES (?, ?, ?, ?)"_s,
             {100 + i, names.last(), u"خانواده"_s, 5000 + i});
    }
    OpenList();
    const QString text = PrintedText();
    EXPECT_FALSE(InReadingOrder(text, names).contains(-1)) << text.toStdString();
    EXPECT_GE(text.count(u"خانوادگي"_s), 2);
    EXPECT_TRUE(text.contains(u"\n2\n"_s) || text.contains(u" 2\n"_s)) << text.toStdString();
    // The preview shows as many pages, and the headings stand where they stood on the first.
    const QList<Word> words = PrintedWords();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(previewPages, words.last().page);
    const Word *first = Find(words, u"ملي"_s), *second = Find(words, u"ملي"_s, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->page, 2);
    EXPECT_NEAR(second->box.left(), first->box.left(), 0.5);
}

// Where the PDF says a text is, it is drawn: the headings from the right edge in the list's order,
// each value of a row at the right edge of its own heading's column (the national code, not the
// particular the grid shows as "Tel") and the row number at the right edge of the table.
TEST_F(ListPrintTest, ThePdfsWordsLieUnderTheirHeadingsWithTheRowNumberAtTheRight) {
    OpenList();
    const QList<Word> words = PrintedWords();
    const Word *idHeading = Find(words, u"رديف"_s);
    ASSERT_TRUE(idHeading);
    const QList<Heading> headings = HeadingsBeside(words, *idHeading);
    EXPECT_EQ(TextsOf(headings), ListHeadings());
    const auto under = [&](const Word &word) {
        for (const Heading &heading : headings)
            if (std::abs(heading.right - word.box.right()) < 1)
                return heading.text;
        return QString();
    };

    const Trainee &first = Class().first();
    const Word *family = Find(words, first.family);
    ASSERT_TRUE(family);
    const QList<Word> row = LineOf(words, *family);
    const struct {
        QString text;
        QString heading;
    } values[] = {{first.name, u"نام"_s},
                  {first.family, u"نام خانوادگي"_s},
                  {u"1012"_s, u"شماره شناسنامه"_s},
                  {QString::number(first.code), u"کد ملي"_s}};
    for (const auto &value : values) {
        const Word *word = Find(row, value.text);
        ASSERT_TRUE(word) << value.text.toStdString();
        EXPECT_EQ(under(*word), value.heading) << value.text.toStdString();
    }
    EXPECT_FALSE(Find(row, first.tel));
    // The row number is the row's rightmost word, in the first column (the father's name carries the same digits).
    EXPECT_EQ(row.first().text, QString::number(first.id));
    EXPECT_EQ(under(row.first()), u"رديف"_s);
    EXPECT_GT(row.first().box.right(), 0.9 * 842);
}

TEST_F(ListPrintTest, AfterASearchOnlyTheNarrowedListIsPrinted) {
    OpenList();
    Narrow(7);
    const QString text = PrintedText();
    EXPECT_TRUE(text.contains(u"نرگس"_s));
    EXPECT_FALSE(text.contains(u"زهرا"_s));
    EXPECT_FALSE(text.contains(u"محمدرضا"_s));
    EXPECT_EQ(ReportRecordset->Source(), u"SELECT * FROM Karamooz3 WHERE ID=?"_s);
}

TEST_F(ListPrintTest, PrintingAgainClosesTheFirstPrintRecordset) {
    OpenList();
    EXPECT_FALSE(DbConnection.IsOpen());
    PrintedText();
    const std::shared_ptr<Recordset> first = ReportRecordset;
    ASSERT_TRUE(first && first->IsOpen());
    EXPECT_TRUE(DbConnection.IsOpen());
    EXPECT_EQ(first->RecordCount(), 3);
    PrintedText();
    EXPECT_FALSE(first->IsOpen());
    ASSERT_NE(ReportRecordset, first);
    EXPECT_TRUE(ReportRecordset->IsOpen());
}

TEST_F(ListPrintTest, AListThatCannotBeReadIsToldAndTheNextPrintStartsAfresh) {
    OpenList();
    PrintedText();
    List().Adodc1->RecordSource = u"SELECT * FROM Karamooz9"_s;
    List().Adodc1->RecordSourceValues.clear();
    modal.opened.clear();
    QTest::mouseClick(u().Cmd_Print, Qt::LeftButton);
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, PrintUnreadable);
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_TRUE(modal.opened.empty());

    QTest::mouseClick(u().Cmd_Refresh, Qt::LeftButton);
    EXPECT_TRUE(PrintedText().contains(u"نرگس"_s));
}

// A print to a file is told when the file cannot be opened or its writes fail (a link to the full
// device stands for a full disk); the preview then stays open for another try. A good print is not
// told, and the preview closes after it.
TEST_F(ListPrintTest, APrintToAFileThatFailsIsToldAndTheFileThatWorksIsWhole) {
    struct stat full {};
    if (::stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode))
        GTEST_SKIP() << "no full device to stand for a full disk";
    const QString link = temp.filePath(u"full.pdf"_s);
    ASSERT_TRUE(QFile::link(u"/dev/full"_s, link));
    const struct {
        const char *why;
        QString file;
        bool printed;
    } cases[] = {
        {"a folder that is not there", temp.filePath(u"missing/list.pdf"_s), false},
        {"a folder in place of a file", temp.path(), false},
        {"writes that fail", link, false},
        {"a good file", temp.filePath(u"good.pdf"_s), true},
    };
    OpenList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        msgs.Clear();
        EXPECT_EQ(PrintThroughThePreview(c.file), !c.printed);
        if (c.printed) {
            EXPECT_TRUE(msgs.calls.empty());
            QFile pdf(c.file);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
            continue;
        }
        EXPECT_EQ(msgs.calls.size(), 1u);
        if (msgs.calls.empty())
            continue;
        EXPECT_EQ(msgs.Last().text, u" ليست کارآموزان چاپ نشد "_s + u'\n' + QDir::toNativeSeparators(c.file));
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_EQ(msgs.Last().title, QString());
    }
}

// A list printed over a file in a folder that takes no new file (a shared folder, say) is written in
// place when the user may write that file; where the user may not, or the file is not there, nothing
// changes and that is told.
TEST_F(ListPrintTest, APrintOverAFileInAFolderThatTakesNoNewFile) {
    if (!AsOrdinaryUser().Taken())
        GTEST_SKIP() << "an ordinary user's permissions cannot be taken here";
    const QByteArray older = "an older list";
    const struct {
        const char *why;
        bool writable, there, printed;
    } cases[] = {{"the user may write the file", true, true, true},
                 {"the file is read-only", false, true, false},
                 {"no file under the name", true, false, false}};
    OpenList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ClosedFolder folder(u"list.pdf"_s, older, c.writable);
        const QString file = c.there ? folder.FilePath() : folder.PathOf(u"new.pdf"_s);
        msgs.Clear();
        EXPECT_EQ(PrintThroughThePreview(file, true), !c.printed);
        EXPECT_EQ(folder.Entries(), QStringList{u"list.pdf"_s});
        if (c.printed) {
            EXPECT_TRUE(msgs.calls.empty());
            EXPECT_TRUE(folder.Contents().startsWith("%PDF"));
            EXPECT_TRUE(folder.Contents().trimmed().endsWith("%%EOF"));
            continue;
        }
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, u" ليست کارآموزان چاپ نشد "_s + u'\n' + QDir::toNativeSeparators(file));
        EXPECT_EQ(folder.Contents(), older);
    }
}

// A trainee whose texts run over more than a page, after the class's three and some more trainees.
struct LongRow {
    const char *name;
    int rowsBefore;
    // How many numbered words the address and the father's name hold, each after a plain word.
    int addressNumbers;
    int fatherNumbers;
    // The pages the trainee's row spans at least.
    int pages;
};

void PrintTo(const LongRow &row, std::ostream *out) { *out << row.name; }

class LongRowPrintTest : public ListPrintTest, public testing::WithParamInterface<LongRow> {};

// The long texts are numbered words, so a line left out or printed twice is caught: each number is
// found once, in its own column, below the headings of its page, above the page number and after the
// number before it. Each continued cell goes on at the top of the next page, and the trainee after
// the long row still prints.
TEST_P(LongRowPrintTest, EveryWordIsPrintedInItsColumnUnderTheHeadingsOfEachPage) {
    const LongRow &c = GetParam();
    for (int i = 0; i < c.rowsBefore; ++i)
        Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, codemeli) VALUES (?, ?, ?, ?)"_s,
             {100 + i, u"نام%1"_s.arg(100 + i), u"خانواده"_s, 5000 + i});
    const auto numbered = [](const QString &word, int first, int count) {
        QStringList words;
        for (int n = first; n < first + count; ++n)
            words << word << QString::number(n);
        return words.join(u' ');
    };
    const struct {
        QString heading;
        int first;
        int count;
    } texts[] = {{u"نشاني"_s, 7001, c.addressNumbers}, {u"نام پدر"_s, 9001, c.fatherNumbers}};
    Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, fathername, codemeli, Address) VALUES (?, ?, ?, ?, ?, ?)"_s,
         {500, u"بلند"_s, u"خانواده"_s, numbered(u"حسین"_s, texts[1].first, texts[1].count), 6000,
          numbered(u"کوچه"_s, texts[0].first, texts[0].count)});
    Exec(u"INSERT INTO Karamooz3 (ID, Name, Family, codemeli) VALUES (?, ?, ?, ?)"_s,
         {501, u"پایانی"_s, u"خانواده"_s, 6001});
    OpenList();
    const QList<Word> words = PrintedWords();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(previewPages, words.last().page);

    // Each page's headings and its number, the lowest word that reads as the page's number.
    QMap<int, QList<Heading>> headingsOn;
    QMap<int, Word> headingWordOn, footOn;
    for (int nth = 0; const Word *id = Find(words, u"رديف"_s, nth); ++nth) {
        headingsOn[id->page] = HeadingsBeside(words, *id);
        headingWordOn[id->page] = *id;
    }
    for (const Word &word : words)
        if (word.text == QString::number(word.page) &&
            (!footOn.contains(word.page) || word.box.top() > footOn[word.page].box.top()))
            footOn[word.page] = word;
    // How far below the headings the first row's words lie.
    const Word *firstRow = Find(words, Class().first().family);
    ASSERT_TRUE(firstRow && headingWordOn.contains(firstRow->page));
    const qreal firstLine = firstRow->box.top() - headingWordOn[firstRow->page].box.top();

    // Each number's faults, as "7012: not in its column"; none are expected.
    QStringList faults;
    int rowFirstPage = INT_MAX, rowLastPage = 0;
    qreal rowBottom = 0;
    QMap<int, qreal> startsOn; // page -> the top of the long row's first line there
    for (const auto &text : texts) {
        const qsizetype column = ListHeadings().indexOf(text.heading);
        const Word *previous = nullptr;
        for (int n = text.first; n < text.first + text.count; ++n) {
            const QString number = QString::number(n);
            const auto fault = [&](const char *what) { faults << number + u": "_s + QLatin1String(what); };
            const Word *word = Find(words, number);
            if (!word) {
                fault("missing");
                continue;
            }
            if (Find(words, number, 1))
                fault("printed twice");
            if (TextsOf(headingsOn.value(word->page)) != ListHeadings()) {
                fault("on a page without the headings");
                continue;
            }
            const QList<Heading> &headings = headingsOn[word->page];
            if (word->box.right() > headings[column].right + 0.5 || word->box.left() <= headings[column + 1].right)
                fault("out of its column");
            if (word->box.top() <= headingWordOn[word->page].box.bottom())
                fault("over the headings");
            if (!footOn.contains(word->page) || word->box.bottom() >= footOn[word->page].box.top())
                fault("not above the page number");
            if (previous && previous->page == word->page) {
                const bool nextLine = word->box.top() > previous->box.bottom() - 1;
                const bool sameLine = std::abs(word->box.top() - previous->box.top()) < 1 &&
                                      word->box.right() < previous->box.left();
                if (!nextLine && !sameLine)
                    fault("before the number before it");
            } else {
                // Every cell of the row starts a page on the same line, the first under the headings
                // on each page the row goes on to.
                if (previous && word->page != previous->page + 1)
                    fault("a page on from the number before it");
                if (std::abs(word->box.top() - startsOn.value(word->page, word->box.top())) > 0.5)
                    fault("starts its page on another line than the row's other cell");
                startsOn.insert(word->page, startsOn.value(word->page, word->box.top()));
                if (previous && std::abs(word->box.top() - headingWordOn[word->page].box.top() - firstLine) > 0.5)
                    fault("not on the first line under the headings");
            }
            previous = word;
            rowFirstPage = std::min(rowFirstPage, word->page);
            if (word->page > rowLastPage || (word->page == rowLastPage && word->box.bottom() > rowBottom))
                rowBottom = word->box.bottom();
            rowLastPage = std::max(rowLastPage, word->page);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: "
                                  << faults.mid(0, 12).join(u", "_s).toStdString();
    EXPECT_GE(rowLastPage - rowFirstPage + 1, c.pages);
    EXPECT_TRUE(Find(words, Class().last().name));
    const Word *after = Find(words, u"پایانی"_s);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->page > rowLastPage || (after->page == rowLastPage && after->box.top() > rowBottom));
}

INSTANTIATE_TEST_SUITE_P(
    Print, LongRowPrintTest,
    testing::Values(LongRow{"AnAddressRunningOnFromTheTitlePage", 0, 150, 0, 2},
                    LongRow{"AnAddressAndAFathersNameOverSeveralPagesAfterAPageOfRows", 40, 300, 100, 4}),
    [](const testing::TestParamInfo<LongRow> &info) { return std::string(info.param.name); });

} // namespace
