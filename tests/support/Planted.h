#pragma once

// What a test puts at a file's final name before Quillary writes the file there.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace support {

// The file's bytes; "(none)" when it cannot be read.
inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Makes `notes`, a file of the user's holding "notes", then puts at `path` what `standing`
// names: "" nothing; "file" a file holding `old`, "file 0666" the same with that mode; "link" a
// link to `notes`; "dangling" a link to nothing; "fifo" a named pipe; "folder" a folder. False
// when something could not be made.
inline bool Plant(const QString& standing, const QString& path, const QString& notes,
                  const QByteArray& old = "old") {
    QFile target(notes);
    if (!target.open(QIODevice::WriteOnly) || target.write("notes") != 5)
        return false;
    target.close();
    const QByteArray name = QFile::encodeName(path);
    if (standing.startsWith(QStringLiteral("file"))) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size())
            return false;
        file.close();
        return standing.size() <= 5 ||
               ::chmod(name.constData(), standing.mid(5).toUInt(nullptr, 8)) == 0;
    }
    if (standing == QStringLiteral("link"))
        return QFile::link(notes, path);
    if (standing == QStringLiteral("dangling"))
        return QFile::link(QFileInfo(path).dir().filePath(QStringLiteral("gone")), path);
    if (standing == QStringLiteral("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (standing == QStringLiteral("folder"))
        return QFileInfo(path).dir().mkdir(QFileInfo(path).fileName());
    return standing.isEmpty();
}

} // namespace support
