#pragma once

// Real folder trees in a temporary folder, built from relative paths.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace folders {

class Tree {
public:
    Tree() { QVERIFY(dir_.isValid()); }
    ~Tree() {
        // Let the temporary folder go even where a test took rights away.
        for (const QString& path : locked_)
            ::chmod(QFile::encodeName(path).constData(), 0755);
    }

    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const {
        return dir_.path() + QLatin1Char('/') + relative;
    }

    QString folder(const QString& relative) {
        const QString full = path(relative);
        QDir().mkpath(full);
        return full;
    }
    QString file(const QString& relative, const QByteArray& content = "x") {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return full;
    }
    QString link(const QString& relative, const QString& target) {
        const QString full = path(relative);
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(full).constData());
        return full;
    }
    void setMode(const QString& relative, mode_t mode) {
        const QString full = path(relative);
        ::chmod(QFile::encodeName(full).constData(), mode);
        locked_ << full;
    }

private:
    QTemporaryDir dir_;
    QStringList locked_;
};

// Root reads any folder whatever its mode.
inline bool ModesAreEnforced(const QString& lockedFolder) {
    return ::access(QFile::encodeName(lockedFolder).constData(), R_OK) != 0;
}

} // namespace folders
