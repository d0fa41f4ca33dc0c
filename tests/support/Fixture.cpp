/*
 * Gives the window tests their common ground. SetUp points the share, saved settings and
 * single-instance lock at a temporary folder, and sends message boxes, modal windows and App::End
 * to recorders in the fixture. TearDown checks that no window stayed visible, then undoes each of
 * those settings. The test's own "fixture" connection serves TestDb, Scalar, Exec and MakeLesson.
 * FileLock plays another workstation: it locks the database through a connection of its own and
 * releases it on a timer that starts at the first wait.
 */
#include "Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QStringDecoder>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/App.h"
#include "exams/SelectForm.h"
#include "platform/Db.h"
#include "platform/Form.h"
#include "platform/Modal.h"
#include "platform/SavedSettings.h"
#include "platform/Share.h"
#include "platform/SingleInstance.h"
#include "shell/ConnectionText.h"
#include "shell/DemoData.h"
#include "shell/Module1.h"
#include "shell/SharedDatabase.h"

// processEvents does not deliver deferred deletes, so they are sent explicitly. Three rounds let
// events posted by one round run in the next.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void Paste(QWidget *box, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString TypeEveryKindOfCharacter(QWidget *box) {
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("a"));
    QTest::keyClick(box, Qt::Key_nobreakspace, Qt::NoModifier);
    QTest::keyClicks(box, QStringLiteral("b"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("c"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("d"));
    // The line separator U+2028 is kept as typed, while the paragraph separator U+2029 must come
    // out as "\n".
    Paste(box, QStringLiteral("\u2028e\u2029f"));
    // The clipboard now holds Markdown first, so the Ctrl+V below must take its plain text " g h"
    // and not the table.
    OfferMarkdownFirst(QStringLiteral(" g h"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("a\u00A0b\nc\nd\u2028e\nf g h");
}

void OfferMarkdownFirst(const QString &text) {
    auto *offer = new QMimeData;
    // The table's letters differ from the plain text, so a box that took the Markdown would show
    // x, y, z and w instead.
    offer->setData(QStringLiteral("text/markdown"), QByteArrayLiteral("| x | y |\n|---|---|\n| z | w |\n"));
    offer->setText(text);
    QGuiApplication::clipboard()->setMimeData(offer);
}

bool IsValidUtf8(const QByteArray &bytes) {
    // A stateless decoder judges these bytes alone; hasError reports any invalid sequence met
    // while decoding.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Scripted answers are used first-in, first-out; each is used once.
int MsgBoxRecorder::Handle(const Msg::Call &call) {
    calls.push_back(call);
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // A wait that never ends (a lock no one releases) fails its test instead of hanging it.
    if (call.text == BusyTexts::KeepWaiting)
        return Msg::vbNo;
    // The button set in the style's low bits chooses the default: a Yes/No or Yes/No/Cancel box
    // gets vbYes, and any other box gets vbOK.
    return (call.style & 0x7) == Msg::vbYesNo || (call.style & 0x7) == Msg::vbYesNoCancel ? Msg::vbYes : Msg::vbOK;
}

int ModalScripts::Handle(QDialog &dialog) {
    const QString name = dialog.objectName();
    opened.push_back(name);
    // The script may delete the dialog; the guard then turns null and the close below is skipped.
    QPointer<QDialog> window(&dialog);
    dialog.show();
    const QWindow *shown = dialog.windowHandle();
    above.push_back({shown, shown ? shown->transientParent() : nullptr});
    QCoreApplication::processEvents(); // the first activation
    auto it = m_scripts.find(name);
    if (it == m_scripts.end())
        return 0;
    // Copied because the script may call On or Forget, which could erase the map entry it runs
    // from.
    Script script = it->second;
    script(dialog);
    // Closing after the script stands for exec() returning; a dialog that the script closed
    // already is left as it is.
    if (window && window->isVisible())
        window->close();
    return 0;
}

void AppFixture::SetUp() {
    ASSERT_TRUE(temp.isValid());
    // This folder is where DatabasePath puts the database file.
    QDir(temp.path()).mkpath(QStringLiteral("shares/server/tellumo"));
    QDir(temp.path()).mkpath(QStringLiteral("config"));
    Share::SetRoot(temp.filePath(QStringLiteral("shares")));
    SavedSettings::SetFolder(temp.filePath(QStringLiteral("config")));
    SingleInstance::SetLockPath(temp.filePath(QStringLiteral("tellumo.lock")));
    // The handlers capture this; TearDown resets them to null before the fixture is gone.
    Msg::SetHandler([this](const Msg::Call &call) { return msgs.Handle(call); });
    Modal::SetHandler([this](QDialog &dialog) { return modal.Handle(dialog); });
    App::SetEndHandler([this](int code) { ended.push_back(code); });
    Module1::ResetAll();
    Module1::ConnectionString = ConnectionText::For(QStringLiteral("server"));
    // Long enough for the locks the tests release, short enough that a wait that hangs fails soon.
    Db::SetBusyPatience(3000);
}

void AppFixture::TearDown() {
    // Deferred deletes must land before the check, or forms still being deleted would count as
    // windows left open.
    Forms::DestroyAll();
    ProcessEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << "a window was left open: " << w->objectName().toStdString();
    for (QWidget *w : QApplication::topLevelWidgets())
        delete w;
    // Puts back the default patience that SetUp shortened.
    Db::SetBusyPatience(Db::BusyTimeoutMs);
    Msg::SetHandler(nullptr);
    Modal::SetHandler(nullptr);
    App::SetEndHandler(nullptr);
    SingleInstance::Release();
    Share::SetRoot(QString());
    SavedSettings::SetFolder(QString());
    Module1::ResetAll();
}

AppFixture::~AppFixture() {
    Db::CloseAll();
}

QString AppFixture::ShareRoot() const { return temp.filePath(QStringLiteral("shares")); }

QString AppFixture::DatabasePath() const {
    return temp.filePath(QStringLiteral("shares/server/tellumo/") + ConnectionText::DatabaseFileName);
}

void AppFixture::MakeDatabase(bool demo) {
    SharedDatabase::CreateFile(DatabasePath(), DemoData::EditPassword);
    // TestDb opens the file that CreateFile has just made.
    if (demo)
        DemoData::Fill(TestDb());
}

QSqlDatabase AppFixture::TestDb() {
    const QString name = QStringLiteral("fixture");
    // An open connection under the name is reused. On the first call, or after it was closed, a
    // new one is opened under the same name.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    return SharedDatabase::OpenFile(DatabasePath(), name);
}

QVariant AppFixture::Scalar(const QString &sql, const QVariantList &values) {
    QSqlQuery query = Db::Exec(TestDb(), sql, values);
    // No row gives a null QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void AppFixture::Exec(const QString &sql, const QVariantList &values) { Db::Exec(TestDb(), sql, values); }

void AppFixture::MakeLesson(const QString &name, int questions, int marked, bool active) {
    QSqlDatabase db = TestDb();
    Db::Transaction transaction(db);
    Db::Exec(db, QStringLiteral("INSERT INTO droos (name, yn) VALUES (?, ?)"),
             {name, active ? QStringLiteral("-1") : QStringLiteral("0")});
    SharedDatabase::CreateQuestionTable(db, name);
    for (int i = 1; i <= questions; ++i)
        SharedDatabase::AddQuestion(db, name,
                                    {QStringLiteral("Question %1").arg(i), QStringLiteral("A%1-1").arg(i),
                                     QStringLiteral("A%1-2").arg(i), QStringLiteral("A%1-3").arg(i),
                                     QStringLiteral("A%1-4").arg(i), QStringLiteral("Why %1").arg(i)},
                                    (i - 1) % 4 + 1, i <= marked);
    transaction.Commit();
}

FileLock::FileLock(const QString &path, int releaseAfterMs, const QStringList &writes) : m_commit(!writes.isEmpty()) {
    // A distinct connection name for each lock, so two locks alive at once never share a
    // connection.
    static int count = 0;
    m_name = QStringLiteral("other-workstation-%1").arg(++count);
    QSqlDatabase db = SharedDatabase::OpenFile(path, m_name);
    QSqlQuery lock(db);
    // In SQLite, BEGIN IMMEDIATE takes only the write lock and readers go on; BEGIN EXCLUSIVE
    // shuts out readers too.
    m_held = lock.exec(m_commit ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"));
    for (const QString &sql : writes)
        EXPECT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
    EXPECT_TRUE(m_held) << "the test could not lock the file";
    QCoreApplication::instance()->installEventFilter(this);
    // The timer, parented to the lock, asks shown windows to repaint. The paints counted by
    // eventFilter show whether the waiting code lets windows paint.
    auto *repaint = new QTimer(this);
    QObject::connect(repaint, &QTimer::timeout, this, [this] {
        if (!m_held)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->update();
    });
    repaint->start(20);
    // The hold is counted from the first wait for it, however long a loaded machine takes to get there.
    Db::SetWaitObserver([this, releaseAfterMs] {
        // Cleared first, so only the first wait starts the release timer.
        Db::SetWaitObserver(nullptr);
        QTimer::singleShot(releaseAfterMs, this, [this] {
            // The cursor is sampled before Release, while the code under test is still waiting.
            m_busyCursorAtRelease =
                QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
            Release();
        });
    });
}

FileLock::~FileLock() {
    Release();
    QSqlDatabase::removeDatabase(m_name);
}

void FileLock::Release() {
    // Cleared even when nothing is held, so no observer keeps a pointer to a destroyed lock.
    Db::SetWaitObserver(nullptr);
    if (!m_held)
        return;
    m_held = false;
    // Passing false fetches the connection without reopening it.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    QSqlQuery end(db);
    EXPECT_TRUE(end.exec(m_commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")));
    db.close();
}

bool FileLock::eventFilter(QObject *watched, QEvent *event) {
    if (m_held && event->type() == QEvent::Paint && watched->isWidgetType())
        ++m_paints;
    // Events are only counted, never consumed.
    return false;
}

bool AppFixture::Activate(QWidget *window) {
    window->activateWindow();
    // qWaitFor keeps processing events until the condition holds or its timeout ends, and returns
    // false on timeout.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void AppFixture::PickTrainee(QAbstractButton *chooseButton, int id) {
    // Registered before the click, since the click opens the picker and the script runs while it
    // is open.
    modal.On(QStringLiteral("SelectForm"), [id](QDialog &) {
        QTableView *grid = Forms::Get<SelectForm>().ui().DataGrid1;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toInt() == id) {
                const QRect cell = grid->visualRect(grid->model()->index(row, 0));
                // A single click first selects the row; the double-click then picks it. Column 0
                // is compared against the ID.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << "no trainee " << id;
    });
    QTest::mouseClick(chooseButton, Qt::LeftButton);
    // Forgotten afterwards, so a later picker is not scripted by accident.
    modal.Forget(QStringLiteral("SelectForm"));
}
