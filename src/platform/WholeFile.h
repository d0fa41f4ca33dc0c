#pragma once
// A file the program writes for the user (a chart picture, a PDF) is told as written only when it is
// whole: a full disk fails a write long after the data was handed over, at the last flush or the close.
#include <QString>
#include <functional>

class QIODevice;

namespace WholeFile {
// Opens the file, lets write fill it, then flushes and closes it, each step checked; true only when
// every step went through. A file is made beside its name and takes the name only once whole, so a
// failed write leaves no half file and an older one as it was. Where the folder takes no new file,
// a file already under the name is written in place, if the user may write it. A name that is, or
// links to, a device or a pipe is written straight through: there is no file to replace.
bool Write(const QString &path, const std::function<bool(QIODevice &file)> &write);
} // namespace WholeFile
