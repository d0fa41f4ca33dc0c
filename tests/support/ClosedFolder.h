#pragma once
// A folder such as a shared one: an ordinary user may write the file that is in it, but may make no
// new file there. Root passes every permission check, so a test run as root takes an ordinary user's
// file permissions for its writes (AsOrdinaryUser).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

// While this lives, files are opened with an ordinary user's permissions: root's own file user and
// group give way to nobody's on this thread; any other user is ordinary already. Taken() is false
// where that cannot be done.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;
    bool Taken() const { return m_taken; }
    // The user and group whose permissions AsOrdinaryUser takes.
    static uid_t User();
    static gid_t Group();

private:
    bool m_root = false;
    bool m_taken = false;
};

class ClosedFolder {
public:
    // The folder holds name with contents, which the ordinary user may write (when writable) and read.
    ClosedFolder(const QString &name, const QByteArray &contents, bool writable = true);
    // The folder takes new files again, so it can be removed.
    ~ClosedFolder();
    QString FilePath() const { return m_file; }
    // A path in the folder where no file is.
    QString PathOf(const QString &name) const { return m_dir.filePath(name); }
    // Every file of the folder, hidden ones too.
    QStringList Entries() const;
    QByteArray Contents() const;

private:
    QTemporaryDir m_dir;
    QString m_file;
};
