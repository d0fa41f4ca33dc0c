/*
 * Gives the exam tests a fresh test database and fills the shared state an exam set-up leaves
 * behind. It also opens the exam window modally, and reads or sets the marked rows of the lesson's
 * question table. AnswerAll answers the questions on screen, one at a time.
 */
#include "ExamTestSupport.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include "exams/RunExamForm.h"
#include "shell/Module1.h"
#include "shell/SharedDatabase.h"

void ExamFixture::SetUp() {
    AppFixture::SetUp();
    MakeDatabase(false);
    Module1::ClassNumberText = QStringLiteral("3");
}

void ExamFixture::SetUpExam(int questions, int seconds, int startMode) {
    Module1::CurrentLessonName = lesson;
    Module1::SelectedTraineeName = QStringLiteral("Sara  Rahimi");
    Module1::EnteredNationalCode = QStringLiteral("1234567890");
    // The uint8_t casts keep only the low 8 bits, so a count above 255 wraps around: 300 questions
    // becomes 44.
    Module1::QuestionCount = uint8_t(questions);
    Module1::SecondsPerQuestion = uint8_t(seconds);
    Module1::TotalMinutesText = QStringLiteral("13.33");
    Module1::StartMode = uint8_t(startMode);
}

RunExamForm &ExamFixture::StartExam() {
    RunExamForm &form = Forms::Get<RunExamForm>();
    form.ShowModal();
    return form;
}

void ExamFixture::BusyMachinePause() {
    QThread::msleep(1200);
    QCoreApplication::processEvents();
}

// The name is quoted as an identifier, so the space in "Lesson A" survives in the SQL built from
// it.
QString ExamFixture::Table() const { return Db::QuoteIdent(SharedDatabase::QuestionTableName(lesson)); }

QList<qint64> ExamFixture::MarkedIds() {
    QList<qint64> ids;
    QSqlQuery query = Db::Exec(TestDb(), QStringLiteral("SELECT ID FROM ") + Table() + QStringLiteral(" WHERE AfterRun<>0"));
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

void ExamFixture::MarkIds(const QList<qint64> &ids) {
    // Every mark is cleared first, so only the given ids end up marked. Marked rows get -1, which
    // is what MarkedIds finds through AfterRun<>0.
    Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET AfterRun=0"));
    for (qint64 id : ids)
        Exec(QStringLiteral("UPDATE ") + Table() + QStringLiteral(" SET AfterRun=-1 WHERE ID=?"), {id});
}

int ExamFixture::ReportCards() { return Scalar(QStringLiteral("SELECT count(*) FROM Karnameh3")).toInt(); }

void AnswerAll(RunExamForm &form, int correct, int wrong) {
    const int n = Module1::QuestionCount;
    for (int q = 0; q < n && form.IsLoaded(); ++q) {
        // This is read before any click, because it holds the right option of the question now on
        // screen.
        const int right = form.CurrentCorrectOption;
        // With correct 3 and wrong 2: questions 0–2 get the right option, and questions 3–4 get
        // right%4+1 (right 4 gives 1, right 2 gives 3). The rest get 0, so no box is ticked.
        const int option = q < correct ? right : (q < correct + wrong ? right % 4 + 1 : 0);
        if (option > 0)
            QTest::mouseClick(ExamControls::From(form.ui()).Check[option - 1], Qt::LeftButton);
        form.Cmd_NextQ_Click();
    }
}
