#include "ClosedFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t Nobody = 65534;
} // namespace

AsOrdinaryUser::AsOrdinaryUser() : m_root(geteuid() == 0) {
    if (!m_root) {
        m_taken = true;
        return;
    }
    // The group first: a file user other than root may no longer change it. Each call answers with
    // the value before it, so a second call tells whether the first took.
    setfsgid(Nobody);
    setfsuid(Nobody);
    m_taken = setfsgid(Nobody) == int(Nobody) && setfsuid(Nobody) == int(Nobody);
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!m_root)
        return;
    setfsuid(0);
    setfsgid(0);
}

uid_t AsOrdinaryUser::User() { return geteuid() == 0 ? Nobody : geteuid(); }

gid_t AsOrdinaryUser::Group() { return getegid() == 0 ? gid_t(Nobody) : getegid(); }

ClosedFolder::ClosedFolder(const QString &name, const QByteArray &contents, bool writable) {
    EXPECT_TRUE(m_dir.isValid());
    m_file = m_dir.filePath(name);
    QFile file(m_file);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(contents), contents.size());
    file.close();
    const QByteArray folder = QFile::encodeName(m_dir.path()), path = QFile::encodeName(m_file);
    EXPECT_EQ(::chown(path.constData(), AsOrdinaryUser::User(), AsOrdinaryUser::Group()), 0);
    EXPECT_EQ(::chmod(path.constData(), writable ? 0644 : 0444), 0);
    // Anyone may look into the folder and open what is there; none but root may add to it.
    EXPECT_EQ(::chmod(folder.constData(), 0555), 0);
}

ClosedFolder::~ClosedFolder() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755); }

QStringList ClosedFolder::Entries() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray ClosedFolder::Contents() const {
    QFile file(m_file);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
