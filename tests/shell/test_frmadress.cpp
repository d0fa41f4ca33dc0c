/*
 * Drives the server-name start-up window through its Confirm and Exit buttons and checks what each
 * path leaves behind. Each test starts from the fixture's fresh temporary setup with an empty
 * connection string, and may build the database on the share. Confirm types a server name and
 * clicks the confirm button. The test then reads the effects: the recorded message boxes, the
 * recorded program ends, the saved settings, the connection string, and whether the main menu was
 * loaded. The later tests hold the single-instance lock or the database file from outside, to
 * check how a second copy, a waiting start-up and a given-up wait are handled.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/Form.h"
#include "platform/SavedSettings.h"
#include "platform/SingleInstance.h"
#include "shell/ConnectionText.h"
#include "shell/MainForm.h"
#include "shell/Module1.h"
#include "shell/frmadress.h"

namespace {

const QString AlreadyRunning = QStringLiteral(" برنامه در حال اجرا بوده و اجراي همزمان آن وجود ندارد ");
const QString NotFound = QStringLiteral("نام کامپيوتر سرور را صحيح وارد کنيدارتباط برقرار نشد");
const QString DatabaseProblem = QStringLiteral(" پايگاه داده برنامه دچار مشکل شده و امکان اجراي برنامه وجود ندارد ");

// Each test gets the start-up window as a member, so it is built fresh per test and unloaded in
// TearDown before the fixture tears down.
class StartupTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Cleared so a connection string left by an earlier test cannot make a failed Confirm look
        // like a success.
        Module1::ConnectionString.clear();
    }
    // The window must be shown before the text is set and the button clicked, so the click goes
    // through the widget as a user's would.
    void Confirm(const QString &server = QStringLiteral("server")) {
        startup.Show();
        startup.ui().txt1->setText(server);
        QTest::mouseClick(startup.ui().Command1, Qt::LeftButton);
    }
    QString Saved(const QString &key) { return Module1::GetSetting(key); }
    // Checks both that a main form exists and that it is loaded, so a form left over but unloaded
    // does not count as shown.
    bool MainMenuShown() { return Forms::Exists<MainForm>() && Forms::Get<MainForm>().IsLoaded(); }
    void TearDown() override {
        startup.Unload();
        AppFixture::TearDown();
    }
    frmadress startup;
};

TEST_F(StartupTest, ConfirmConnectsWritesTheDefaultsAndShowsTheMainMenu) {
    MakeDatabase();
    EXPECT_EQ(startup.ui().txt1->text(), "server");
    Confirm();
    // The streamed text is built only when the expectation fails, so front() is only reached when
    // there is at least one call.
    EXPECT_TRUE(msgs.calls.empty()) << msgs.calls.front().text.toStdString();
    EXPECT_EQ(Module1::ConnectionString,
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\\\server\\tellumo\\tellumo.dll;"
              "Jet OLEDB:Database Password=" + ConnectionText::DatabasePassword + ";");
    // The password is checked by length only, so its value never appears in the test.
    EXPECT_EQ(ConnectionText::DatabasePassword.size(), 20);
    EXPECT_EQ(Module1::DbConnection.CursorLocation, 3);
    EXPECT_FALSE(Module1::DbConnection.IsOpen());
    EXPECT_EQ(Saved("Pass"), ConnectionText::DefaultEntryPassword);
    EXPECT_EQ(Saved("Pass2"), ConnectionText::DefaultEntryPassword);
    EXPECT_EQ(Saved("Qusetion_Count"), "20");
    EXPECT_EQ(Saved("Answer_Time"), "40");
    EXPECT_EQ(Saved("T_Emtiyaz"), "1");
    EXPECT_EQ(Saved("F_Emtiyaz"), "0");
    // A good Confirm unloads the start-up window and leaves the main menu in its place, with no
    // program end recorded.
    EXPECT_FALSE(startup.IsLoaded());
    EXPECT_TRUE(MainMenuShown());
    EXPECT_TRUE(ended.empty());
}

// The typed case is kept as it stands in the data source path, and still finds the share.
TEST_F(StartupTest, TheServerNameIsTypedInAnyCase) {
    MakeDatabase();
    Confirm(QStringLiteral("SERVER"));
    EXPECT_TRUE(msgs.calls.empty()) << msgs.calls.front().text.toStdString();
    EXPECT_TRUE(Module1::ConnectionString.contains("Data Source=\\\\SERVER\\tellumo\\tellumo.dll;"));
    EXPECT_TRUE(MainMenuShown());
}

// The first pass shows that an existing Pass stops every default from being written. The second
// shows that an empty Pass counts as missing, and then all six defaults are written over any
// values already there.
TEST_F(StartupTest, DefaultsAreWrittenOnlyWhenPassIsMissing) {
    MakeDatabase();
    Module1::SaveSetting("Pass", "ABC");
    Module1::SaveSetting("Pass2", "P2");
    Module1::SaveSetting("Answer_Time", "55");
    Confirm();
    ASSERT_TRUE(MainMenuShown());
    // Nothing is written when Pass is there: not one of the six keys, missing ones stay missing.
    QSettings file(temp.filePath("config/Quorvel.ini"), QSettings::IniFormat);
    file.beginGroup("Setting");
    // childKeys is exact, so any default written alongside the three saved keys would make this
    // list longer.
    EXPECT_EQ(file.childKeys(), QStringList({"Answer_Time", "Pass", "Pass2"}));
    EXPECT_EQ(Saved("Pass"), "ABC");
    EXPECT_EQ(Saved("Pass2"), "P2");
    EXPECT_EQ(Saved("Answer_Time"), "55");
    file.endGroup();

    // Clears the main menu from the first pass so the second Confirm starts from a state with no
    // forms.
    Forms::DestroyAll();
    Module1::SaveSetting("Pass", "");
    Module1::SaveSetting("Qusetion_Count", "30");
    Confirm();
    EXPECT_EQ(Saved("Qusetion_Count"), "20") << "all six defaults, over what was there";
    EXPECT_EQ(Saved("Pass"), ConnectionText::DefaultEntryPassword);
}

// Saved settings that are there but cannot be read are no first start: nothing is written over them.
TEST_F(StartupTest, UnreadableSavedSettingsEndTheProgramWithoutWritingTheDefaults) {
    MakeDatabase();
    const QString file = temp.filePath("config/Quorvel.ini");
    // The Pass line has no '=', which makes the whole file unreadable as settings rather than
    // giving an empty value.
    const QByteArray damaged = "[Setting]\nPass\nAnswer_Time=55\n";
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"damaged", [&] {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write(damaged);
         }},
        {"a folder in its place", [&] { QDir().mkpath(file); }},
    };
    for (const auto &[name, prepare] : cases) {
        SCOPED_TRACE(name);
        // Each case resets forms, messages and ends, so the counts below belong to this case
        // alone.
        Forms::DestroyAll();
        msgs.Clear();
        ended.clear();
        prepare();
        Confirm();
        ASSERT_EQ(msgs.calls.size(), 1u);
        EXPECT_EQ(msgs.Last().text, DatabaseProblem);
        EXPECT_EQ(msgs.Last().style, 16);
        EXPECT_EQ(ended.size(), 1u);
        EXPECT_FALSE(MainMenuShown());
        // The damaged file must come back byte for byte. It is then removed so the folder case can
        // create a directory at the same path.
        if (QFileInfo(file).isFile()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), damaged); // left as it was
            f.remove();
        } else {
            // A folder at the settings path must be left empty, showing that nothing was written
            // into it either.
            EXPECT_TRUE(QDir(file).isEmpty());
        }
    }
}

TEST_F(StartupTest, UnknownServerKeepsTheWindowOpen) {
    MakeDatabase();
    // An empty name and names with '..' segments are turned away with the same message as an
    // unknown server.
    for (const QString &server : {QStringLiteral("nosuch"), QString(), QStringLiteral(".."),
                                  QStringLiteral("../shares/server")}) {
        msgs.Clear();
        Confirm(server);
        ASSERT_EQ(msgs.calls.size(), 1u) << server.toStdString();
        EXPECT_EQ(msgs.Last().text, NotFound);
        EXPECT_EQ(msgs.Last().style, 48);
        EXPECT_TRUE(msgs.Last().titleGiven);
        EXPECT_EQ(msgs.Last().title, QString());
        // A server that is not found keeps the window open for another try. It neither ends the
        // program nor sets a connection string.
        EXPECT_TRUE(startup.IsLoaded());
        EXPECT_EQ(Module1::ConnectionString, QString());
    }
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(MainMenuShown());
    EXPECT_EQ(Saved("Pass"), QString());
}

// The file is found on the share, but what is at the fixed path is no database of ours.
TEST_F(StartupTest, ABadDatabaseEndsTheProgramWithoutWritingAnything) {
    // The share folder is wiped and rebuilt for each case, so only what that case's prepare step
    // puts there is found.
    const QString share = ShareRoot() + "/server/tellumo";
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"only in a sub-folder",
         [&] {
             QDir(share).mkpath("backup");
             // The file exists only below the fixed path, so the lookup at the fixed path must not
             // find it.
             QFile(share + "/backup/tellumo.dll").open(QIODevice::WriteOnly);
         }},
        {"not a database",
         [&] {
             QFile f(DatabasePath());
             f.open(QIODevice::WriteOnly);
             f.write("just text, not a database file of any kind");
         }},
        {"an SQLite file without the schema",
         [&] {
             QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bare");
             db.setDatabaseName(DatabasePath());
             db.open();
             Db::Exec(db, "CREATE TABLE other (x)");
             db.close();
         }},
    };
    for (const auto &[name, prepare] : cases) {
        QDir(share).removeRecursively();
        QDir().mkpath(share);
        prepare();
        // Called after prepare has returned and its database handle has gone out of scope, so the
        // named connection is no longer in use when it is removed.
        QSqlDatabase::removeDatabase("bare");
        msgs.Clear();
        ended.clear();
        Confirm();
        ASSERT_EQ(msgs.calls.size(), 1u) << name;
        EXPECT_EQ(msgs.Last().text, DatabaseProblem) << name;
        EXPECT_EQ(msgs.Last().style, 16);
        EXPECT_EQ(msgs.Last().title, QString());
        EXPECT_EQ(ended.size(), 1u) << name;
        // Pass stays empty in every case, which shows the defaults are only written after the
        // database checks pass.
        EXPECT_EQ(Saved("Pass"), QString()) << name;
        EXPECT_FALSE(MainMenuShown());
    }
}

TEST_F(StartupTest, ASecondCopyIsToldAtConfirmAndEnds) {
    MakeDatabase();
    QLockFile first(temp.filePath("tellumo.lock"));
    // A lock taken here plays the part of another running copy.
    ASSERT_TRUE(first.tryLock(0));
    // The server name is unknown, yet the already-running message comes out, so the instance check
    // runs before the server lookup.
    Confirm(QStringLiteral("nosuch"));
    ASSERT_EQ(msgs.calls.size(), 1u);
    EXPECT_EQ(msgs.Last().text, AlreadyRunning);
    EXPECT_EQ(msgs.Last().style, 16);
    EXPECT_EQ(msgs.Last().title, "Error");
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(Saved("Pass"), QString());
}

// The copy that ran when this one started has ended before Confirm: Confirm asks again, and this
// copy goes on and holds the lock from then on. One still running at Confirm turns it away.
TEST_F(StartupTest, ConfirmAsksAgainWhetherAnotherCopyRuns) {
    MakeDatabase();
    for (const bool endsBeforeConfirm : {true, false}) {
        SCOPED_TRACE(endsBeforeConfirm ? "ended before Confirm" : "still running at Confirm");
        msgs.Clear();
        ended.clear();
        // Drops any lock this process took in the previous iteration, so each case starts without
        // holding it.
        SingleInstance::Release();
        QLockFile first(temp.filePath("tellumo.lock"));
        ASSERT_TRUE(first.tryLock(0));
        // Taken at start, as the program does.
        EXPECT_FALSE(SingleInstance::Acquire());
        // Releasing the outside lock here is what lets Confirm's second instance check succeed.
        if (endsBeforeConfirm)
            first.unlock();
        Confirm();
        if (endsBeforeConfirm) {
            EXPECT_TRUE(msgs.calls.empty()) << msgs.Last().text.toStdString();
            EXPECT_TRUE(ended.empty());
            EXPECT_TRUE(MainMenuShown());
            QLockFile third(temp.filePath("tellumo.lock"));
            // A fresh lock attempt failing shows this copy now holds the lock.
            EXPECT_FALSE(third.tryLock(0));
            // Unloaded so the next iteration starts without a main menu.
            Forms::Get<MainForm>().Unload();
        } else {
            ASSERT_EQ(msgs.calls.size(), 1u);
            EXPECT_EQ(msgs.Last().text, AlreadyRunning);
            EXPECT_EQ(ended.size(), 1u);
            EXPECT_FALSE(MainMenuShown());
        }
    }
}

// No database is made and no server typed, so a clean exit cannot depend on either.
TEST_F(StartupTest, ExitEndsWithoutTouchingAnything) {
    startup.Show();
    QTest::mouseClick(startup.ui().Command2, Qt::LeftButton);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_EQ(Saved("Pass"), QString());
}

} // namespace

namespace {
// Another workstation holds the file while Confirm runs: the start-up waits with its window painting
// and goes on to the main menu once the file is free; never the database-problem message.
TEST_F(StartupTest, ConfirmWaitsForAFileHeldByAnotherWorkstation) {
    MakeDatabase();
    startup.Show();
    // Holds the database file from outside for 300 ms while Confirm runs. The checks below read
    // back whether a busy cursor and window repaints happened while it waited.
    FileLock other(DatabasePath(), 300);
    Confirm();
    EXPECT_FALSE(other.Held());
    EXPECT_TRUE(other.BusyCursorAtRelease());
    EXPECT_GT(other.PaintsWhileHeld(), 0);
    EXPECT_TRUE(msgs.calls.empty()) << msgs.calls.front().text.toStdString();
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(MainMenuShown());
    Forms::Get<MainForm>().Unload();
}

// A wait the user gives up is told as busy; the window stays, and the next Confirm goes through.
TEST_F(StartupTest, AGivenUpWaitIsToldAsBusyAndConfirmCanBeTriedAgain) {
    MakeDatabase();
    // Shortens the wait before the keep-waiting question to 50 ms, so the question comes well
    // inside the 5000 ms hold.
    Db::SetBusyPatience(50);
    {
        FileLock other(DatabasePath(), 5000);
        // Answers no to the keep-waiting question, which gives up the wait.
        msgs.Answer(Msg::vbNo);
        Confirm();
    }
    // Exactly two messages: the keep-waiting question, then the busy notice once the user gives
    // up.
    ASSERT_EQ(msgs.calls.size(), 2u);
    EXPECT_EQ(msgs.calls[0].text, BusyTexts::KeepWaiting);
    EXPECT_EQ(msgs.calls[0].style, 52);
    EXPECT_EQ(msgs.calls[1].text, BusyTexts::Busy);
    EXPECT_EQ(msgs.calls[1].style, 48);
    EXPECT_TRUE(msgs.calls[1].titleGiven && msgs.calls[1].title.isEmpty());
    EXPECT_TRUE(ended.empty()) << "a busy file must not end the program";
    EXPECT_TRUE(startup.IsLoaded());
    EXPECT_FALSE(MainMenuShown());

    // The outside lock was released when its block closed, so this Confirm finds the file free.
    msgs.Clear();
    Confirm();
    EXPECT_TRUE(msgs.calls.empty());
    EXPECT_TRUE(MainMenuShown());
    Forms::Get<MainForm>().Unload();
}
} // namespace
