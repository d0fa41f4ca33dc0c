#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

namespace {
// A write that failed on the way is remembered by the file until it closes, and the close forgets it.
bool filled(QFileDevice &file, const std::function<bool(QIODevice &file)> &write) {
    return file.open(QIODevice::WriteOnly) && write(file) && file.error() == QFileDevice::NoError && file.flush();
}
} // namespace

bool Write(const QString &path, const std::function<bool(QIODevice &file)> &write) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        const bool written = filled(file, write);
        file.close();
        return written && file.error() == QFileDevice::NoError;
    }
    QSaveFile file(path);
    // A folder that takes no new file (a shared folder, say) may still let the user write the file
    // that is there: that is written in place, each step checked all the same.
    file.setDirectWriteFallback(true);
    return filled(file, write) && file.commit();
}

} // namespace WholeFile
