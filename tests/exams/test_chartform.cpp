/*
 * GoogleTest cases for the window that charts a finished exam's result. The fixture gives each
 * test its own program folder. It also replaces the save dialog with a handler that records each
 * request and returns `answer`. Each test sets the shared Module1 result, loads the window and
 * checks the score, the percentage rows, the drawing of each chart kind, JPEG saving and its
 * failures, and how Back and the close box differ. Some tests press buttons while the save dialog
 * is open. SaveDialogLook puts the real QFileDialog back, to check its folder, its typed name and
 * its layout.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QStyle>
#include <QPainter>
#include <QImage>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "exams/ChartForm.h"
#include "platform/FileDialog.h"
#include "platform/Modal.h"
#include "shell/Module1.h"
#include "support/ClosedFolder.h"
#include "support/Fixture.h"

using namespace Module1;

namespace {

// A successful save shows exactly this text. A failed one starts with NotSaved, and in the
// write-failure tests a newline and the native path follow.
const QString Saved = QStringLiteral(" نمودار شما با موفقيت ذخيره شد  ");
const QString NotSaved = QStringLiteral(" نمودار شما ذخيره نشد  ");

class ChartFormTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Each test has a program folder of its own, so tests run side by side never share a Chart folder.
        ASSERT_TRUE(programFolder.isValid());
        ChartForm::SetProgramFolder(programFolder.path());
        // `answer` is read when each dialog is asked for, not when the handler is set, so a test
        // can change it between saves. An empty or blank answer counts as a cancel.
        FileDialog::SetHandler([this](const FileDialog::Request &request) {
            requests.push_back(request);
            return answer;
        });
    }
    // The handler and folder are put back, so later tests get the default dialog and folder.
    void TearDown() override {
        FileDialog::SetHandler(nullptr);
        ChartForm::SetProgramFolder(QString());
        AppFixture::TearDown();
    }

    QTemporaryDir programFolder;

    // A finished exam's result, as the exam leaves it for the chart.
    void SetResult(int questions, int correct, int wrong, int blank) {
        SelectedTraineeName = QStringLiteral("Sara  Karimi");
        CurrentLessonName = QStringLiteral("Math");
        ReportExamDate = QStringLiteral("1402/07/15");
        TotalMinutesText = QStringLiteral("14");
        ElapsedTimeText = QStringLiteral("07:35");
        // The counts are uint8_t, which is why the score cases use 255 questions: each count can
        // then reach 255.
        QuestionCount = uint8_t(questions);
        CorrectCount = uint8_t(correct);
        WrongCount = uint8_t(wrong);
        BlankCount = uint8_t(blank);
    }
    static void SetPoints(const QString &forCorrect, const QString &offWrong) {
        SaveSetting(QStringLiteral("T_Emtiyaz"), forCorrect);
        SaveSetting(QStringLiteral("F_Emtiyaz"), offWrong);
    }

    // Each test goes through this one instance. Unload between cases makes the next use load it
    // again and recompute.
    ChartForm &Chart() { return Forms::Get<ChartForm>(); }
    // The tests read the window right after this, so the modal showing returns while the window
    // stays loaded.
    ChartForm &Show() {
        Chart().ShowModal();
        return Chart();
    }
    // Only files whose names start with "result" in the fixture's temp folder are counted. This is
    // where the save tests point `answer`.
    QStringList Saves() const { return QDir(temp.path()).entryList({QStringLiteral("result*")}, QDir::Files); }

    QString answer; // what the save dialog returns
    std::vector<FileDialog::Request> requests;
};

struct ScoreCase {
    const char *t, *f; // nullptr: the setting is missing
    int correct, wrong;
    std::optional<int> score; // nothing: beyond 16 bits, stored and shown without a score
};

// Score = correct × points − wrong × deduction, rounded half to even. With 1 and 0.25: 12 right
// and 5 wrong give 10.75, which rounds to 11. 2 right and 6 wrong give 0.5, which rounds to 0. 3
// right and 6 wrong give 1.5, which rounds to 2. 7 × 1 − 5 × 0.5 = 4.5, which rounds to 4. The
// text "2x" counts as 2 and an empty text as 0, so 5 × 2 gives 10. Missing settings give 0. 200 ×
// 255 = 51000 is beyond 16 bits, so no score; 128 × 255 = 32640 still fits.
TEST_F(ChartFormTest, ScoreComesFromTheSavedPointsRoundedHalfToEven) {
    const ScoreCase cases[] = {
        {nullptr, nullptr, 20, 0, 0}, // first: nothing saved yet
        {"1", "0", 12, 5, 12},        {"1", "0.25", 12, 5, 11},     {"1", "0.25", 2, 6, 0}, {"1", "0.25", 3, 6, 2},
        {"1", "0.5", 7, 5, 4},        {"1", "1", 3, 8, -5},         {"1", "0", 20, 0, 20},  {"2x", "", 5, 5, 10},
        {"200", "0", 255, 0, std::nullopt}, {"0", "200", 0, 255, std::nullopt},
        {"128", "0", 255, 0, 32640},  {"0", "128", 0, 255, -32640},
    };
    for (const ScoreCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.t ? c.t : "-") << " / " << (c.f ? c.f : "-") << ", " << c.correct
                                          << " correct, " << c.wrong << " wrong");
        // Settings persist from case to case. Only the first case has nothing saved, so it must
        // stay first.
        if (c.t)
            SetPoints(QString::fromLatin1(c.t), QString::fromLatin1(c.f));
        SetResult(255, c.correct, c.wrong, 0);
        ExamScore = 99; // what a stored report card handed over: recomputed, not shown
        // A score beyond 16 bits leaves the score box empty, and ExamScore becomes 0.
        EXPECT_EQ(Chart().ui().T7->text(), c.score ? QString::number(*c.score) : QString());
        EXPECT_EQ(ExamScore, c.score.value_or(0));
        Chart().Unload();
    }
}

TEST_F(ChartFormTest, LoadShowsTheSharedResultWithReviewDisabled) {
    SetPoints(QStringLiteral("1"), QStringLiteral("0"));
    SetResult(20, 7, 8, 5);
    auto &u = Show().ui();
    EXPECT_EQ(u.Date_Lable->text(), QStringLiteral("1402/07/15"));
    EXPECT_EQ(u.K_Lable->text(), QStringLiteral("Sara  Karimi"));
    EXPECT_EQ(u.K_Dars->text(), QStringLiteral("Math"));
    const QStringList boxes = {u.T1->text(), u.T2->text(), u.T3->text(), u.T4->text(),
                               u.T5->text(), u.T6->text(), u.T7->text()};
    // The last box is the score: 7 × 1 − 8 × 0 = 7. The minutes and the elapsed time are shown as
    // the shared texts hold them.
    EXPECT_EQ(boxes, QStringList({"20", "7", "8", "5", "14", "07:35", "7"}));
    EXPECT_FALSE(u.Command1->isEnabled());
    // Style item 0 is the 2D column chart, the kind a fresh load starts with.
    EXPECT_EQ(u.StyleBox->currentIndex(), 0);
    EXPECT_EQ(u.Chart1->ChartType(), ReportChart::Bar2d);

    // Enabled by an opener for one showing only: the next load starts disabled again.
    u.Command1->setEnabled(true);
    // Reaching the window again after Unload loads it afresh, which is why Review is found
    // disabled. The second Unload leaves nothing loaded for the next test.
    Chart().Unload();
    EXPECT_FALSE(Chart().ui().Command1->isEnabled());
    Chart().Unload();
}

struct PercentCase {
    int questions, correct, wrong, blank;
    double rows[3];
};

// Each row is a count as a percentage of the questions: 7 of 20 is 35, and 1 of 3 is 33.33…. With
// 0 questions every row is 0, even when the counts are not zero.
TEST_F(ChartFormTest, RowsAreTrueFalseNoneAsPercentages) {
    const PercentCase cases[] = {
        {20, 7, 8, 5, {35, 40, 25}},
        {20, 20, 0, 0, {100, 0, 0}},
        {3, 1, 1, 1, {33.3333333333333, 33.3333333333333, 33.3333333333333}},
        {0, 0, 0, 0, {0, 0, 0}}, // a stored report card without questions
        {0, 2, 1, 0, {0, 0, 0}},
    };
    for (const PercentCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.correct << "/" << c.wrong << "/" << c.blank << " of " << c.questions);
        SetResult(c.questions, c.correct, c.wrong, c.blank);
        const QList<ChartRow> rows = Chart().ui().Chart1->Rows();
        ASSERT_EQ(rows.size(), 3);
        const QString labels[] = {"True", "False", "None"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].label, labels[i]);
            // Dividing by zero questions would give NaN. This check tells such a row apart from a
            // real 0.
            EXPECT_FALSE(std::isnan(rows[i].value));
            EXPECT_DOUBLE_EQ(rows[i].value, c.rows[i]);
        }
        Chart().Unload();
    }
}

// StyleBox items 0–4 give the five kinds in this order. The picture is sampled every third pixel,
// and more than 8 distinct colours is taken as something drawn. It runs for a 20-question result
// and for an all-zero result.
TEST_F(ChartFormTest, EveryChartKindDraws) {
    const ReportChart::Kind kinds[] = {ReportChart::Bar2d, ReportChart::Pie2d, ReportChart::Line2d, ReportChart::Bar3d,
                                       ReportChart::Line3d};
    const char *names[] = {"2d-column", "2d-pie", "2d-line", "3d-column", "3d-line"};
    // When this variable names a folder, a grab of each kind is kept there, for the 20-question
    // run only.
    const QString shots = qEnvironmentVariable("TELLUMO_SHOTS"); // where to keep pictures for a look
    SetPoints(QStringLiteral("1"), QStringLiteral("0"));
    for (int questions : {20, 0}) {
        SetResult(questions, questions ? 7 : 0, questions ? 8 : 0, questions ? 5 : 0);
        auto &u = Show().ui();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message() << names[i] << ", " << questions << " questions");
            u.StyleBox->setCurrentIndex(i);
            EXPECT_EQ(u.Chart1->ChartType(), kinds[i]);
            const QImage picture = u.Chart1->Picture();
            ASSERT_FALSE(picture.isNull());
            QSet<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 3)
                for (int x = 0; x < picture.width(); x += 3)
                    colours.insert(picture.pixel(x, y));
            EXPECT_GT(colours.size(), 8) << "nothing drawn";
            if (!shots.isEmpty() && questions)
                Chart().Widget()->grab().save(shots + QStringLiteral("/chart-%1.png").arg(names[i]));
        }
        Chart().Unload();
    }
}

// ".jpg" is always appended, even to a name that already ends in it: "result" becomes "result.jpg"
// and "result.jpg" becomes "result.jpg.jpg". The file's bytes must be JPEG, and the picture is
// also put on the clipboard.
TEST_F(ChartFormTest, SaveWritesAJpegUnderTheTypedNameWithJpgAppended) {
    const std::pair<QString, QString> cases[] = {{"result", "result.jpg"}, {"result.jpg", "result.jpg.jpg"}};
    SetResult(20, 7, 8, 5);
    // The dialog opens in the Chart folder beside the program but does not make it.
    const QString folder = programFolder.filePath(QStringLiteral("Chart"));
    for (const auto &[typed, written] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // The clipboard is emptied first, so the image found there later can only come from this
        // save.
        QGuiApplication::clipboard()->clear();
        msgs.Clear();
        requests.clear();
        answer = temp.filePath(typed);
        Show();
        QTest::mouseClick(Chart().ui().Cmd_SaveChart, Qt::LeftButton);

        EXPECT_EQ(Saves(), QStringList({written}));
        QImageReader reader(temp.filePath(written));
        reader.setDecideFormatFromContent(true); // the bytes, not the name
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_FALSE(reader.read().isNull());
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].title, QStringLiteral("Save Chart"));
        // The filter text, leading space included, must match exactly.
        EXPECT_EQ(requests[0].filter, QStringLiteral(" *.jpg"));
        EXPECT_EQ(requests[0].folder, folder);
        EXPECT_FALSE(QFileInfo::exists(folder));
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, Saved);
        // 64 is the information style and 48 the exclamation style of the message box constants.
        // Success uses the first, failures the second.
        EXPECT_EQ(msgs.Last().style, 64);
        EXPECT_EQ(msgs.Last().title, QStringLiteral("Save Chart"));

        Chart().Unload();
        // The file is removed, so the next case's Saves() lists only its own file.
        QFile::remove(temp.filePath(written));
    }
}

TEST_F(ChartFormTest, CancelledSaveWritesNothingAndSaysNothing) {
    SetResult(20, 7, 8, 5);
    Show();
    // A null name and a blank one are both cancels. The dialog is asked twice, yet nothing is
    // written and no message is shown.
    for (const QString &cancelled : {QString(), QStringLiteral("   ")}) {
        answer = cancelled;
        Chart().Cmd_SaveChart_Click();
    }
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_TRUE(Saves().isEmpty());
    EXPECT_TRUE(msgs.calls.empty());
    Chart().Unload();
}

TEST_F(ChartFormTest, FailedWriteIsToldNotReportedAsSaved) {
    SetResult(20, 7, 8, 5);
    // The folder "missing" does not exist and must not be created. The message starts with
    // NotSaved and names result.jpg.
    answer = temp.filePath(QStringLiteral("missing/result"));
    Show().Cmd_SaveChart_Click();
    EXPECT_FALSE(QFileInfo::exists(answer + QStringLiteral(".jpg")));
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_TRUE(msgs.Last().text.startsWith(NotSaved));
    EXPECT_TRUE(msgs.Last().text.contains(QStringLiteral("result.jpg")));
    EXPECT_EQ(msgs.Last().style, 48);
    EXPECT_EQ(msgs.Last().title, QStringLiteral("Save Chart"));
    Chart().Unload();
}

// Writes that fail once the file is open: a name linked to the system's full device, whose every
// write fails as on a full disk, and a file that may grow no larger than a few bytes, under which an
// older picture of the same name must stay as it was.
TEST_F(ChartFormTest, APictureWhoseWritesFailIsToldNotSavedAndLeavesNoHalfPicture) {
    // The test needs the system's full device, so systems without one skip it.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        GTEST_SKIP() << "no full device here";
    SetResult(20, 7, 8, 5);
    const QByteArray older = "an older picture";

    struct Case {
        const char *name;
        std::function<void(const QString &path)> prepare;
        bool sizeLimit; // writes past a few bytes fail for the whole process while it saves
    };
    // Linked to the full device, every write fails as on a full disk. Over the size limit, the
    // older 16-byte file must keep its bytes. This means the save must not have cut it before
    // writing.
    const Case cases[] = {
        {"linked to the full device",
         [](const QString &path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path)); }, false},
        {"over the size limit",
         [&](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_EQ(file.write(older), older.size());
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        answer = folder.filePath(QStringLiteral("result"));
        const QString path = answer + QStringLiteral(".jpg");
        c.prepare(path);
        msgs.Clear();
        Show();
        {
            // The current limit is kept, so it can be put back right after the click.
            struct rlimit before {};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
            // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process. While the
            // signal is ignored, the write just fails.
            const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
            if (c.sizeLimit) {
                struct rlimit limit = before;
                // 512 bytes leave room for the 16-byte older file but not for a chart JPEG. The
                // limit holds for the whole process, so it is undone straight after the click,
                // before any check writes.
                limit.rlim_cur = 512;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            }
            Chart().Cmd_SaveChart_Click();
            setrlimit(RLIMIT_FSIZE, &before);
            signal(SIGXFSZ, oldSignal);
        }
        ASSERT_EQ(msgs.calls.size(), 1u);
        // The message is exact: NotSaved, a newline, then the native form of the full path.
        EXPECT_EQ(msgs.Last().text, NotSaved + QLatin1Char('\n') + QDir::toNativeSeparators(path));
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_EQ(msgs.Last().title, QStringLiteral("Save Chart"));
        // Nothing else is left in the folder, and what was under the name is as it was.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("result.jpg")});
        if (c.sizeLimit) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), older);
        } else {
            // The link must still point to the full device and not have been replaced by a regular
            // file.
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/full"));
        }
        Chart().Unload();
    }
    // The save must not have turned the device itself into a regular file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

// A picture saved over a file in a folder that takes no new file (a shared folder, say) is written
// in place when the user may write that file; where the user may not, nothing changes and that is told.
TEST_F(ChartFormTest, APictureSavedOverAFileInAFolderThatTakesNoNewFile) {
    if (!AsOrdinaryUser().Taken())
        GTEST_SKIP() << "an ordinary user's permissions cannot be taken here";
    SetResult(20, 7, 8, 5);
    const QByteArray older = "an older picture";
    // If the user may write the existing file, the picture goes in its place. If the file is
    // read-only, it keeps its older bytes and the failure is shown.
    const struct {
        const char *why;
        bool writable, saved;
    } cases[] = {{"the user may write the file", true, true}, {"the file is read-only", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ClosedFolder folder(QStringLiteral("result.jpg"), older, c.writable);
        // There is no extension here: with ".jpg" appended, the save lands on the file already in
        // the folder.
        answer = folder.PathOf(QStringLiteral("result"));
        msgs.Clear();
        Show();
        {
            // The ordinary user's permissions apply only within this scope, that is, only for the
            // click.
            const AsOrdinaryUser user;
            Chart().Cmd_SaveChart_Click();
        }
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, c.saved ? Saved : NotSaved + QLatin1Char('\n') + QDir::toNativeSeparators(folder.FilePath()));
        // Only the one file is in the folder, so the save left no temporary file beside it.
        EXPECT_EQ(folder.Entries(), QStringList{QStringLiteral("result.jpg")});
        if (c.saved) {
            QImageReader reader(folder.FilePath());
            reader.setDecideFormatFromContent(true);
            EXPECT_EQ(reader.format(), QByteArray("jpeg"));
            EXPECT_FALSE(reader.read().isNull());
        } else {
            EXPECT_EQ(folder.Contents(), older);
        }
        // No new file in that folder: nothing is saved, and that is told.
        msgs.Clear();
        // This name is not yet in the folder. Creating it fails in both cases, and the folder
        // stays as it was.
        answer = folder.PathOf(QStringLiteral("another"));
        {
            const AsOrdinaryUser user;
            Chart().Cmd_SaveChart_Click();
        }
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_TRUE(msgs.Last().text.startsWith(NotSaved));
        EXPECT_EQ(folder.Entries(), QStringList{QStringLiteral("result.jpg")});
        Chart().Unload();
    }
}

// The close box unloads the window and keeps the shared result. Back also clears the trainee, the
// lesson, the counts and the score, but keeps ClassNumberText.
TEST_F(ChartFormTest, BackClearsTheSharedResultTheCloseBoxKeepsIt) {
    SetResult(20, 7, 8, 5);
    Show();
    Chart().Widget()->close();
    EXPECT_FALSE(Chart().IsLoaded());
    EXPECT_EQ(SelectedTraineeName, QStringLiteral("Sara  Karimi"));
    EXPECT_EQ(CorrectCount, 7);
    EXPECT_EQ(QuestionCount, 20);

    // This is set before Back, so the check at the end shows that Back leaves it alone.
    ClassNumberText = QStringLiteral("3");
    Show();
    QTest::mouseClick(Chart().ui().Cmd_End, Qt::LeftButton);
    EXPECT_FALSE(Chart().IsLoaded());
    EXPECT_TRUE(SelectedTraineeName.isEmpty());
    EXPECT_TRUE(CurrentLessonName.isEmpty());
    EXPECT_EQ(QuestionCount + CorrectCount + WrongCount + BlankCount, 0);
    EXPECT_EQ(ExamScore, 0);
    EXPECT_EQ(ClassNumberText, QStringLiteral("3"));
}

TEST_F(ChartFormTest, ReviewButtonClosesTheChartAndKeepsTheResult) {
    SetResult(20, 7, 8, 5);
    Chart().ui().Command1->setEnabled(true); // as the end of an exam opens it
    Show();
    // Review closes the chart but leaves the result, so the review can still use it.
    QTest::mouseClick(Chart().ui().Command1, Qt::LeftButton);
    EXPECT_FALSE(Chart().IsLoaded());
    EXPECT_EQ(CorrectCount, 7);
    EXPECT_EQ(SelectedTraineeName, QStringLiteral("Sara  Karimi"));
}

// The values a 2D chart draws, in row order: bars, slices or line points.
QList<double> DrawnValues(ReportChart *chart) {
    // Empty when no QChartView child is shown, or when it has no series, so comparing with three
    // values then fails. Only the first series is read, and for bars only its first set.
    QList<double> values;
    auto *view = chart->findChild<QChartView *>();
    if (!view || !view->isVisibleTo(chart) || view->chart()->series().isEmpty())
        return values;
    QAbstractSeries *series = view->chart()->series().first();
    if (auto *pie = qobject_cast<QPieSeries *>(series))
        for (QPieSlice *slice : pie->slices())
            values.append(slice->value());
    else if (auto *bars = qobject_cast<QBarSeries *>(series))
        for (int i = 0; i < bars->barSets().first()->count(); ++i)
            values.append(bars->barSets().first()->at(i));
    else if (auto *line = qobject_cast<QLineSeries *>(series))
        for (const QPointF &point : line->points())
            values.append(point.y());
    return values;
}

// Items 0–2 (2D column, pie and line) must draw the rows as they are, 35, 40 and 25, and the pie's
// slice labels start with the row labels.
TEST_F(ChartFormTest, EveryTwoDimensionalKindDrawsTheRowsUnchanged) {
    SetResult(20, 7, 8, 5);
    auto &u = Show().ui();
    for (int item : {0, 1, 2}) { // 2D column, pie, line
        SCOPED_TRACE(item);
        u.StyleBox->setCurrentIndex(item);
        EXPECT_EQ(DrawnValues(u.Chart1), QList<double>({35, 40, 25}));
    }
    u.StyleBox->setCurrentIndex(1);
    auto *pie = qobject_cast<QPieSeries *>(u.Chart1->findChild<QChartView *>()->chart()->series().first());
    ASSERT_NE(pie, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pie->slices()[i]->label().startsWith(QStringList({"True", "False", "None"})[i])) << i;
    Chart().Unload();
}

// The handler presses Back while the dialog still stands. The chart stays loaded until the dialog
// returns, and the save still completes and is reported. The close comes only once events are
// processed.
TEST_F(ChartFormTest, BackPressedUnderTheOpenSaveDialogClosesOnceTheDialogHasClosed) {
    SetResult(20, 7, 8, 5);
    bool loadedUnderDialog = false;
    FileDialog::SetHandler([&](const FileDialog::Request &) {
        // As a screen reader presses a button of the window under the dialog.
        Chart().ui().Cmd_End->click();
        loadedUnderDialog = Chart().IsLoaded();
        return temp.filePath(QStringLiteral("result"));
    });
    Show();
    Chart().ui().Cmd_SaveChart->click();
    EXPECT_TRUE(loadedUnderDialog);
    EXPECT_EQ(Saves(), QStringList({"result.jpg"}));
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Saved);
    // The deferred close of the Back press runs here.
    ProcessEvents();
    EXPECT_FALSE(Chart().IsLoaded());
    EXPECT_TRUE(SelectedTraineeName.isEmpty()); // Back's reset happened, and the close with it
}

// The handler presses Review while the dialog is open. The review window must not open on top of
// the dialog. The empty answer cancels the save, so the chart is still loaded until events run.
TEST_F(ChartFormTest, ReviewPressedUnderTheOpenSaveDialogFollowsOnceTheChartHasClosed) {
    SetResult(20, 7, 8, 5);
    FileDialog::SetHandler([&](const FileDialog::Request &) {
        Chart().ui().Command1->click();
        EXPECT_TRUE(modal.opened.empty() || modal.opened.back() != "frmtest"); // not on top of the dialog
        return QString();
    });
    Chart().ui().Command1->setEnabled(true);
    Show();
    Chart().ui().Cmd_SaveChart->click();
    EXPECT_TRUE(Chart().IsLoaded());
    ProcessEvents();
    EXPECT_FALSE(Chart().IsLoaded());
    // The review window opens only after the chart, once the deferred close has run.
    EXPECT_EQ(modal.opened, std::vector<QString>({"ChartForm", "frmtest"}));
    EXPECT_EQ(CorrectCount, 7); // the result stays for the review
}

// The real save dialog, looked at while it is open, then cancelled.
class SaveDialogLook : public ChartFormTest {
protected:
    // Both handlers are cleared, so the real QFileDialog opens and the real modal showing runs.
    void SetUp() override {
        ChartFormTest::SetUp();
        FileDialog::SetHandler(nullptr);
        Modal::SetHandler(nullptr);
    }
    // Opens the dialog from the chart, runs look on it and cancels it.
    void Look(const std::function<void(QFileDialog &)> &look, bool unloadAfter = true) {
        SetResult(20, 7, 8, 5);
        Chart().Show();
        bool looked = false;
        QTimer::singleShot(0, qApp, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            look(*dialog);
            looked = true;
            dialog->reject();
        });
        Chart().ui().Cmd_SaveChart->click();
        // If this is false, the timer never ran while the dialog was up.
        EXPECT_TRUE(looked);
        EXPECT_TRUE(msgs.calls.empty());
        if (unloadAfter)
            Chart().Unload();
    }
};

TEST_F(SaveDialogLook, OpensInTheChartFolderOrAboveItWithNoNameTyped) {
    const QString program = programFolder.path();
    const QString folder = programFolder.filePath(QStringLiteral("Chart"));
    // The chart folder is always "Chart" under the program folder.
    EXPECT_EQ(ChartForm::ChartFolder(), folder);
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        Look([&](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Chart"));
            // The dialog opens in the Chart folder only once it exists. Before that, it opens in
            // the program folder above it.
            EXPECT_EQ(QDir(dialog.directory()).absolutePath(), present ? folder : program);
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QString());
        });
    }
}

// A name typed in the real dialog gets ".jpg" appended, as with the handler, and the success is
// reported.
TEST_F(SaveDialogLook, ANameTypedInTheDialogIsSavedWithJpgAppended) {
    SetResult(20, 7, 8, 5);
    Chart().Show();
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(temp.filePath(QStringLiteral("result")));
        // This calls the dialog's accept slot directly.
        QMetaObject::invokeMethod(dialog, "accept"); // as the save button does
    });
    Chart().ui().Cmd_SaveChart->click();
    EXPECT_EQ(Saves(), QStringList({"result.jpg"}));
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, Saved);
    Chart().Unload();
}

// As a screen reader presses Back on the chart while the dialog is open.
TEST_F(SaveDialogLook, BackPressedUnderTheDialogClosesTheChartOnceTheDialogHasClosed) {
    bool loadedUnderDialog = false;
    Look([&](QFileDialog &) {
        QAccessibleInterface *back = QAccessible::queryAccessibleInterface(Chart().ui().Cmd_End);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->actionInterface(), nullptr);
        // The press goes through the accessibility action interface, as a screen reader would, not
        // through a mouse click.
        back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300); // the press shows itself on the button before it clicks
        // Back clears the trainee name, so an empty name shows that the press really reached Back.
        ASSERT_TRUE(SelectedTraineeName.isEmpty()) << "Back was not pressed";
        loadedUnderDialog = Chart().IsLoaded();
    }, false);
    EXPECT_TRUE(loadedUnderDialog);
    ProcessEvents();
    EXPECT_FALSE(Chart().IsLoaded());
    EXPECT_TRUE(SelectedTraineeName.isEmpty());
    // No modal window is left open once the chart has closed.
    EXPECT_EQ(Modal::Depth(), 0);
}

// A path drawn right to left shows its leading "/" at the far end ("home/x/").
TEST_F(SaveDialogLook, ThePathAndTheFileTypeReadLeftToRight) {
    const QString text = QStringLiteral("/home/user/Chart/*.jpg");
    // Draws the text into a white 400 × 40 image, aligned to the absolute left, with the given
    // style, font and direction.
    const auto draw = [&](QStyle *style, const QFont &font, Qt::LayoutDirection direction) {
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setLayoutDirection(direction);
        style->drawItemText(&painter, image.rect(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, QPalette(), true, text);
        return image;
    };
    Look([&](QFileDialog &dialog) {
        for (const char *name : {"lookInCombo", "fileTypeCombo"}) {
            SCOPED_TRACE(name);
            auto *combo = dialog.findChild<QComboBox *>(QLatin1String(name));
            ASSERT_NE(combo, nullptr);
            // Drawn right to left with the combo's own style, the text must look exactly as the
            // application style draws it left to right. It must also look unlike the application
            // style right to left, so the combos' style keeps these texts left to right.
            const QImage shown = draw(combo->style(), combo->font(), Qt::RightToLeft);
            EXPECT_EQ(shown, draw(QApplication::style(), combo->font(), Qt::LeftToRight));
            EXPECT_NE(shown, draw(QApplication::style(), combo->font(), Qt::RightToLeft)); // the text tells them apart
        }
    });
}

// Every visible label, button and list heading must fit its text. The dialog is grabbed as a
// picture when the pictures variable is set.
TEST_F(SaveDialogLook, EveryTextShowsWhole) {
    const QString shots = qEnvironmentVariable("TELLUMO_SHOTS");
    Look([&](QFileDialog &dialog) {
        dialog.show();
        // Typing a name sets the dialog's own captions again.
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("نمودار"));
        QCoreApplication::processEvents();
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // The label must be at least as wide as its text's advance.
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
            EXPECT_FALSE(label->buddy() && label->text().contains(u'&')) << label->text().toStdString(); // "نام" whole
        }
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (!button->isVisible())
                continue;
            // Buttons must have no icon and no mnemonic '&', and must be at least 12 pixels wider
            // than their text.
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            EXPECT_FALSE(button->text().contains(u'&')) << button->text().toStdString();
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 12)
                << button->text().toStdString();
        }
        for (QTreeView *list : dialog.findChildren<QTreeView *>()) {
            if (!list->isVisible())
                continue;
            QHeaderView *header = list->header();
            for (int i = 0; i < header->count(); ++i)
                EXPECT_GE(header->sectionSize(i),
                          header->fontMetrics().horizontalAdvance(header->model()->headerData(i, Qt::Horizontal).toString()))
                    << i;
            // All column headings together must fit in the list's viewport.
            EXPECT_LE(header->length(), list->viewport()->width()); // every heading in view
        }
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/save-dialog.png"));
    });
}

} // namespace
